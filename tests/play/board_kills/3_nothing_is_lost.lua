-- pack: main_game
local game = require("game")
local board = require("board")

game.start()
board.open()
board.expect_equal(#board.find("a1"), 1)
board.expect_equal(board.emitter(1).ItemsCount, 2)
board.expect_equal(board.balance("Energy"), 9)
