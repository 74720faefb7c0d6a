-- The script of every location of this pack. A message "run" has Lua code as its value.
require("trace")(this.SceneName,
    "OnInit OnActivate OnFocus OnFocusLost OnDeactivate BeforeFadeIn AfterFadeOut OnDestroy OnClick OnMessage", {
        OnMessage = function(message, value)
            if message == "run" then
                assert(load(value))()
            end
        end,
    })
