-- pack: main_game
-- Neither a missing level nor a broken update costs the player the board.
local game = require("game")
local board = require("board")
local DataAccess = import("OrvelEngine.DataAccess")

local function restart_with(name, value)
    DataAccess.Instance:GlobalValueSet(name, value)
    soft_restart()
    game.start()
    board.open()
end

allow_error("Incorrect level value 3")
game.start()
board.open()
board.expect_equal(board.scene().Board.CellsCount, 0)

-- A level that comes later is played, not counted as done.
local gold = board.balance("Gold")
restart_with("test_third_level", true)
board.expect { [0] = "#", [6] = "a2@", [31] = "b3", [62] = "a1@" }
board.expect_equal(#board.tasks(), 2)
board.expect_equal(board.balance("Gold"), gold)
assert(not try_find("WinLevelCompleted"))

local before = board.snapshot()
expect_error("Can't read settings by key 'b'")
expect_error("The chains of the resources script are not loaded")
allow_error("Couldn't get resource key for item")
restart_with("test_broken_chains", "yes")
board.tap("Inventory")
tap("Back")
game.wait_for_scene("main_screen")
restart_with("test_broken_chains", "no")
board.expect_equal(board.snapshot(), before)

expect_error("The saved progress is damaged")
restart_with("merge_game", "{")
board.expect_equal(board.snapshot(), before)

-- The late level can be played to its end.
require("autoplay").finish_tasks()
board.claim()
board.expect_equal(board.balance("Gold"), gold + 1)
