-- The script of merge event 2's main screen, which it sees as `this`.
local Constants = import("Game.Constants")

--- Nothing comes over the picture while a reached stage waits for its piece to be chosen.
function extern_OnActivate()
    local info = this.EventInfo
    if info and not this.IsChoicePending then
        info.GameEventMerge:TryShowWindow()
    end
end

function extern_OnClickPlay()
    this.ScenesManager:SwitchScene(Constants.MergeEvent2SceneName)
end
