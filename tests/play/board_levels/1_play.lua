-- pack: main_game
-- A restart brings back all that the player did, even in the middle of an animation or a drag.
local game = require("game")
local board = require("board")

local function expect_same_after_restart(snapshot)
    soft_restart()
    game.start()
    board.open()
    board.expect_equal(board.snapshot(), snapshot)
end

game.start()
board.open()
board.set_balance("Gold", 100)
board.arrange { [30] = "b2", [31] = "b2", [32] = "b2", [33] = "a2", [34] = "a3", [35] = "a3" }
board.drag(30, 31)
board.drag(33, "Inventory")
board.use(32)
board.expect_equal(table.concat(board.tasks()), "a4")
board.tap(board.emitter(1))
expect_same_after_restart(board.snapshot())

local before_drag = board.snapshot()
press(board.cell(34))
move(board.cell(35))
wait_frames(2)
soft_restart()
release()
game.start()
board.open()
board.expect_equal(board.snapshot(), before_drag)

drag(board.cell(34), board.cell(35))
assert(board.scene().AnimationsCount > 0)
soft_restart()
game.start()
board.open()
board.expect { [34] = "", [35] = "a4" }

-- The game stops with the reward on offer.
board.tap(board.task("a4"))
find("WinLevelCompleted")
