-- pack: main_game
local game = require("game")
local board = require("board")

game.start()
board.open()
wait(1)
assert(not try_find("WinLevelCompleted"))
board.expect_equal(board.player().Level, 2)
board.expect_equal(board.balance("Gold"), 140)
board.expect_equal(board.text("GoldCounter/Value"), "140")
