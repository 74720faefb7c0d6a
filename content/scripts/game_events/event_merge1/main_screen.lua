-- The script of merge event 1's main screen, which it sees as `this`.
local Constants = import("Game.Constants")

--- The screen has drawn the XP and paid the reached stages by now, so the event may show the window that is due.
function extern_OnActivate()
    local info = this.EventInfo
    if info then
        info.GameEventMerge:TryShowWindow()
    end
end

function extern_OnClickPlay()
    this.ScenesManager:SwitchScene(Constants.MergeEvent1SceneName)
end
