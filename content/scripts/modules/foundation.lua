-- What every feature relies on: the shared strings, the texts of durations and the persisted actions.
local LocaleManager = import("OrvelEngine.LocaleManager")
local TimeFormatLocStrings = import("Game.Helpers.TimeFormatLocStrings")
local TimeTools = import("OrvelEngine.TimeTools")
local Worker = import("OrvelEngine.Actions.Worker")

local foundation = {}

function foundation.OnInit()
    local locale = LocaleManager.Instance
    assert(locale:LoadStrings("Assets/GameData/_scenes/ui/_locale/common", "common"), "the shared strings are missing")
    local common = locale:GetGroup("common")
    TimeTools.Initialize(common:GetString("TIME_HH_MM_SS"), common:GetString("TIME_MM_SS"),
        TimeFormatLocStrings.CreateList(common))
    Worker.Initialize()
end

return foundation
