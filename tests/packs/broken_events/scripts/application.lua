-- The events manager reads its configuration as it starts; the start stops there.
local Container = import("OrvelEngine.Container")
local GameEventsManager = import("Game.GameEvents.GameEventsManager")

function extern_OnInit()
    local manager = GameEventsManager()
    Container.Register("Game.GameEvents.IGameEventsManager", manager)
    manager:Initialize()
end
