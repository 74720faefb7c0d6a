-- pack: main_game
-- The reward that was not taken is offered again. The game then stops before the next level is built.
local game = require("game")
local board = require("board")

game.start()
board.expect_equal(board.balance("Gold"), 100)
board.open()
board.claim()
board.expect_equal(board.player().Level, 2)
board.expect_equal(board.balance("Gold"), 140)
