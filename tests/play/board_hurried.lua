-- pack: main_game
-- A player who never waits for an animation. Whatever comes of it, the saved game is the one on the screen.
local game = require("game")
local board = require("board")
local Random = import("Platform.Random")

local ROUNDS, ACTIONS = 4, 150

local function any(list)
    return list[Random.Range(1, #list + 1)]
end

--- Mostly within a small patch, so that the actions get in each other's way.
local function any_cell()
    return board.cell(Random.Range(0, 3) * 7 + Random.Range(0, 4))
end

local function tap_if_shown(path)
    if try_find(path) then
        tap(path)
    end
end

local function merge()
    local cell = any_cell()
    drag(board.cell(any(board.find(board.at(cell.Index)))), cell, 2)
end

local actions = {
    merge, merge, merge,
    function() drag(any_cell(), any_cell(), 2) end,
    function() drag(board.cell(Random.Range(0, board.CELLS)), any_cell(), 2) end,
    function() tap(any_cell()) end,
    function() tap(board.scene().SelectedCell or any_cell()) end,
    function() tap_if_shown("Sell") end,
    function() tap_if_shown("Undo") end,
    function() tap_if_shown("OpenBubble") end,
    function() tap_if_shown("StackButton") end,
    function()
        board.emitter(1):UnlockMinItems()
        tap(board.emitter(1))
    end,
    function()
        -- A second finger joins in while the first carries an item.
        press(any_cell(), 1)
        move(any_cell(), 1)
        wait_frames(2)
        drag(any_cell(), any_cell(), 2)
        release(1)
    end,
    function()
        skip_time(20)
        wait_frames(Random.Range(1, 12))
    end,
}

game.start()
board.open()
for _, currency in ipairs({ "Energy", "Gold", "Diamonds" }) do
    board.set_balance(currency, 5000)
end

for _ = 1, ROUNDS do
    board.stack { "box1", "b2", "b2", "coin1", "box1", "b2" }
    -- The task for a4 stays open, so that the level does not end.
    for _ = 1, ACTIONS do
        any(actions)()
        for _, index in ipairs(board.find("a4")) do
            board.settle()
            board.arrange { [index] = "" }
        end
        if try_find("Win1BtnDlg") then
            board.tap_in("Win1BtnDlg", "Ok")
        end
    end

    -- Leaving cuts the animations short. By the time the player is back, bubbles have run out and the emitter is full.
    tap("Back")
    game.wait_for_scene("main_screen")
    skip_time(600)
    board.open()
    wait(1.5)
    board.settle()
    for index = 0, board.CELLS - 1 do
        assert(not board.cell(index).HasAnimation, ("cell %d is still busy"):format(index))
    end

    local shown = board.snapshot()
    soft_restart()
    game.start()
    board.open()
    board.expect_equal(board.snapshot(), shown)
end
