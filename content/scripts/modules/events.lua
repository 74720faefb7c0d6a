-- The timed events. The manager reads the events' configuration and runs the events script; it comes after the
-- player, whose level opens the events, the loot boxes and the bank, which pay and sell what the events give.
local Container = import("OrvelEngine.Container")
local EventState = import("OrvelEngine.GameEvents.EventState")
local GameEventType = import("Game.GameEvents.GameEventType")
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

--- The tournaments that the main board's merges score in, and the lowest merged level that scores.
local TOURNAMENTS = { "event_tournament", "event_boardgame" }
local MIN_SCORING_LEVEL = 3

--- Posts a merge into an item of `level` to each running tournament; the merge tournament's join window opens once
--- its threshold is reached.
function events.post_merge_points(level)
    local found, manager = Container.TryGet(MANAGER)
    if not found then
        return
    end
    for _, name in ipairs(TOURNAMENTS) do
        local info = manager:GetActiveEvent(name)
        local tournament = info and info.GameEventTournament
        if tournament and level >= math.max(MIN_SCORING_LEVEL, tournament.MinItemLevelToScore) then
            tournament:PostScore(level, function(result)
                if result == 1 and info.State == EventState.Active and name == "event_tournament" then
                    tournament:OpenJoinWindow()
                end
            end)
        end
    end
end

--- Asks the service whether each tournament has one running to join.
function events.check_tournaments()
    local found, manager = Container.TryGet(MANAGER)
    if not found then
        return
    end
    for _, info in ipairs(manager.RegisteredGameEvents) do
        if info.State == EventState.Inactive and info:HasType(GameEventType.Tournament) then
            info:CheckTournamentAvailability()
        end
    end
end

return events
