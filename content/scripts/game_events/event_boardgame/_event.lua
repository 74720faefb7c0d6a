-- The dice board game's script, which sees its runtime as `this`. Merges of items from level 3 on score the merged
-- item's level; after joining they are tickets, and each throw costs RollPrice of them (events_config.lua). The
-- board scene reads `event_config`. When the tournament is over, the final place and its prize are shown once
-- before the event completes.
local Container = import("OrvelEngine.Container")

TournamentStartPointsLimit = 40

event_config = {
    PointsForStep = 10,
    PointsForLaps = 100,
    BoostMult = 3,
    Laps = { 2, 3, 4 },
}

local BOARD_SCENE = "event_boardgame_ms"
local MAIN_SCENE = "main_screen"
local FINISHED_WINDOW = "WinBoardGameFinished"

local function scenes()
    local found, manager = Container.TryGet("OrvelEngine.IScenesManager")
    return found and manager or nil
end

dofile("/game_events/_tournament_event.lua")(_ENV, function(place, prize)
    local found, windows = Container.TryGet("OrvelEngine.Windows.IWindowsManager")
    return found and windows:OpenWindow(FINISHED_WINDOW, place, prize) or nil
end)

function extern_ShowTournamentWindow()
    this.IsTournamentWindowAvailable = false
    return false
end

function extern_SwitchToEventMainScreen()
    local manager = scenes()
    if not manager then
        return false
    end
    manager:SwitchSceneForward(BOARD_SCENE)
    return true
end

function extern_SwitchToGameMainScreen()
    local manager = scenes()
    if not manager then
        return false
    end
    if manager.CurSceneName ~= MAIN_SCENE then
        manager:SwitchScene(MAIN_SCENE)
    end
    return true
end
