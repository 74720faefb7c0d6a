-- The merge tournament's script, which sees its runtime as `this`. Merges of items from level 3 on score the merged
-- item's level; at the threshold the join window opens, and after joining every merge is sent to the match. When the
-- tournament is over, the final leaderboard gives the place and its box, shown once before the event completes.
local Container = import("OrvelEngine.Container")
local EventState = import("OrvelEngine.GameEvents.EventState")

TournamentMinItemLevelToScore = 3
TournamentStartPointsLimit = 50

local SCORE_WINDOW = "WinTournamentScore"

--- The finish runs once per run of the game: a second ending of the same tournament, or one that came while the
--- final leaderboard could not be fetched, waits for the next start.
local finishing = false

local function windows()
    local found, manager = Container.TryGet("OrvelEngine.Windows.IWindowsManager")
    return found and manager or nil
end

local function open_score_window(...)
    local manager = windows()
    return manager and manager:OpenWindow(SCORE_WINDOW, this.GameEventInfo, this.currencyIconName,
        this.MinItemLevelToScore, ...)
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

function extern_OnMainButtonClickAction()
    local state = this.GameEventInfo.State
    if state == EventState.Active then
        this:OpenJoinWindow()
    elseif state == EventState.Started then
        this.IsTournamentWindowAvailable = false
        open_score_window()
    end
end

function extern_ShowTournamentWindow()
    this.IsTournamentWindowAvailable = false
    return open_score_window() ~= nil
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
            local window = open_score_window(this.winRank, this.winReward)
            if window then
                window.onClosed = complete
            else
                complete()
            end
        end)
    end)
end
