-- Merge event 1's board, reached as a player reaches it: the event starts, its main screen opens and Play is tapped.
-- The cells are those of `board`, which this points at the event's board and storage.
local game = require("game")
local board = require("board")
local EventState = import("OrvelEngine.GameEvents.EventState")

local event_board = {}

local MAIN = { SCENE = board.SCENE, CURRENCIES = board.CURRENCIES, ENERGY = board.ENERGY, storage = board.storage }
local EVENT = {
    SCENE = "event_merge1",
    CURRENCIES = { "EventEnergy", "Gold", "Diamonds" },
    ENERGY = "EventEnergy",
    storage = function() return game.service("Game.MergeGames.MergeEvent1.IDbAccess") end,
}

--- Points `board` at merge event 1's board, as requiring this module does, or at the board of the event named, such as
--- "event_merge2", which share one storage, or with `false` back at the main board.
function event_board.point_board(at_event)
    for name, value in pairs(at_event == false and MAIN or EVENT) do
        board[name] = value
    end
    if type(at_event) == "string" then
        board.SCENE = at_event
    end
end

event_board.point_board()

function event_board.info()
    return game.event("event_merge1") or error("merge event 1 is not listed")
end

--- From the main screen at level 3, once the schedule offers the event: starts it, and plays.
function event_board.join_and_play()
    local info = event_board.info()
    wait_until(function() return info.State ~= EventState.Inactive end, 90, "merge event 1 to be offered")
    if info.State == EventState.Active then
        assert(info:Start())
    end
    event_board.play()
end

--- Starts a game at level 3, opens the main board once and goes back to the main screen, as a player has by then,
--- and joins the event and plays.
function event_board.start_and_join()
    game.start()
    game.service("Game.IPlayerGame").Level = 3
    local scenes = game.service("OrvelEngine.IScenesManager")
    scenes:SwitchScene("merge_game")
    game.wait_for_scene("merge_game")
    scenes:SwitchScene("main_screen")
    game.wait_for_scene("main_screen")
    event_board.join_and_play()
end

--- Opens the running event's main screen and its board.
function event_board.play()
    event_board.info():OnMainButtonClickAction()
    game.wait_for_scene("event_merge1_ms")
    tap("Play")
    game.wait_for_scene(board.SCENE)
    board.settle()
end

--- The text of the stage bar.
function event_board.progress()
    return find(board.SCENE .. "/ProgressText"):GetComponent("Text").text
end

--- Taps each task's window away as it comes; gives their titles.
function event_board.close_task_windows()
    local titles = {}
    while true do
        local ok = pcall(wait_until, function() return try_find("WinEventMergeTaskCompleted") end, 2)
        if not ok then
            break
        end
        titles[#titles + 1] = find("WinEventMergeTaskCompleted/Title"):GetComponent("Text").text
        wait(1.2)
        tap("WinEventMergeTaskCompleted")
        wait_until(function() return not try_find("WinEventMergeTaskCompleted") end, 5, "the task window to close")
    end
    board.settle()
    return titles
end

--- Fails unless the save holds the cells that are shown. The board must be at rest.
function event_board.expect_saved()
    local rows = board.storage():ReadBoard()
    for position, cell in ipairs(board.scene().Board.Cells) do
        local item, row = cell.BoardItem, rows[position - 1]
        local shown = item.BlockLevel > 0 and "#" or item.Key .. item:GetData()
        local saved = row and row.Key .. row.Data or ""
        if saved ~= shown then
            error(("cell %d is saved as '%s' but shown as '%s'"):format(position - 1, saved, shown), 2)
        end
    end
end

return event_board
