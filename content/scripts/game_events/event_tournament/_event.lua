-- The merge tournament's script, which sees its runtime as `this`. Merges of items from level 3 on score the merged
-- item's level; at the threshold the join window opens, and after joining every merge is sent to the match. When the
-- tournament is over, the final leaderboard gives the place and its box, shown once before the event completes.
local Container = import("OrvelEngine.Container")
local EventState = import("OrvelEngine.GameEvents.EventState")

TournamentMinItemLevelToScore = 3
TournamentStartPointsLimit = 50

local SCORE_WINDOW = "WinTournamentScore"

local function windows()
    local found, manager = Container.TryGet("OrvelEngine.Windows.IWindowsManager")
    return found and manager or nil
end

local function open_score_window(...)
    local manager = windows()
    return manager and manager:OpenWindow(SCORE_WINDOW, this.GameEventInfo, this.currencyIconName,
        this.MinItemLevelToScore, ...)
end

dofile("/game_events/_tournament_event.lua")(_ENV, open_score_window)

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
