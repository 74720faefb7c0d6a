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

--- The finish runs once per run of the game; see the merge tournament's script.
local finishing = false

local function scenes()
    local found, manager = Container.TryGet("OrvelEngine.IScenesManager")
    return found and manager or nil
end

--- Runs `action` on the main screen: at once when it is shown, else once it is. A tournament that ended while the
--- game was closed is settled during start-up, before any window can open.
local function on_main_screen(action)
    local found, scenes_manager = Container.TryGet("OrvelEngine.IScenesManager")
    if not found or scenes_manager.CurSceneName == "main_screen" then
        action()
        return
    end
    local done = false
    scenes_manager.OnSceneActivated:AddListener(function(scene)
        if not done and scene and scene.SceneName == "main_screen" then
            done = true
            action()
        end
    end)
end

function extern_Initialize() end

function extern_Activate()
    finishing = false
end

function extern_Start() end

function extern_Stop()
    finishing = false
end

function extern_Complete() end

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

local function complete()
    local info = this.GameEventInfo
    info:FinishTournament(this.winReward, function()
        info:CheckTournamentAvailability()
    end)
end

function extern_OnTimeFinished()
    if finishing then
        return
    end
    finishing = true
    on_main_screen(function()
        this:HandleFinishWindow(function(fetched)
            if not fetched then
                -- Offline: the event stays started and the finish is tried again at the next start.
                return
            end
            local found, windows = Container.TryGet("OrvelEngine.Windows.IWindowsManager")
            local window = found and windows:OpenWindow(FINISHED_WINDOW, this.winRank, this.winReward)
            if window then
                window.onClosed = complete
            else
                complete()
            end
        end)
    end)
end
