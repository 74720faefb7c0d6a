-- The timed events. The manager reads the events' configuration and runs the events script; it comes after the
-- player, whose level opens the events, the loot boxes and the bank, which pay and sell what the events give.
local Container = import("OrvelEngine.Container")
local EventState = import("OrvelEngine.GameEvents.EventState")
local GameEventsManager = import("Game.GameEvents.GameEventsManager")
local MergeEventsController = import("Game.GameEvents.MergeEventsController")

local MANAGER = "Game.GameEvents.IGameEventsManager"
local MERGE_SCHEDULE = "Game.GameEvents.IMergeEventsController"
local GOLDEN_PASS = "event_golden_pass"

local events = {}

function events.OnInit()
    -- The merge events' infos ask their schedule as they are made, and it learns of them once all are made.
    local schedule = MergeEventsController()
    Container.Register(MERGE_SCHEDULE, schedule)
    local manager = GameEventsManager()
    Container.Register(MANAGER, manager)
    manager:Initialize()
    schedule:Initialize(manager)
end

--- Keys toward the golden pass's track, for orders and tasks done while it runs.
function events.add_keys(count)
    local found, manager = Container.TryGet(MANAGER)
    local pass = found and manager:GetActiveEvent(GOLDEN_PASS)
    if pass and pass.State == EventState.Started then
        pass:AddKeys(count)
    end
end

return events
