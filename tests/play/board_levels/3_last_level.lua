-- pack: main_game
-- The next level is laid over the player's items, and no reward is paid twice.
local game = require("game")
local board = require("board")
local equal = board.expect_equal

game.start()
board.open()
assert(not try_find("WinLevelCompleted"))
equal(board.balance("Gold"), 140)
equal(table.concat(board.tasks()), "a3")
board.expect { [0] = "#", [6] = "a2@", [31] = "b3", [62] = "a1@" }
equal(#board.find("b1"), 2)
equal(board.emitter(1).Node.Name, "Emitter3")
assert(try_find("ItemsStack"), "the reward's box waits on the stack")

-- Leaving right after the last task only puts the reward off.
local diamonds = board.balance("Diamonds")
board.arrange { [30] = "a3" }
drag(board.cell(30), board.task("a3"))
tap("Back")
game.wait_for_scene("main_screen")
board.open()
board.claim()
equal(board.balance("Diamonds"), diamonds + 7)

-- There is no third level: the board waits, and its emitters are dead.
expect_error("Incorrect level value 3. Expected range 1..2")
board.open()
local finished = board.snapshot()
board.tap(board.emitter(1))
equal(board.snapshot(), finished)
assert(board.scene().InitLevelFlag and not try_find("WinLevelCompleted"))
