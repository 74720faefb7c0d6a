-- pack: event_board_play
local game = require("game")
local board = require("board")
local event_board = require("event_board")
local equal = board.expect_equal

game.start()
event_board.play()
equal(board.at(30), "")
equal(event_board.info().XpPoints, 10)
equal(board.tasks()[1], "ic2")
equal(event_board.progress(), "10/40")
event_board.expect_saved()
