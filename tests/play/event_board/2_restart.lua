-- pack: event_board_play
-- After a restart the board, its XP and its tasks are as they were left.
local game = require("game")
local board = require("board")
local event_board = require("event_board")
local equal = board.expect_equal

game.start()
event_board.play()
equal(board.at(41), "bg2")
equal(board.at(26), "")
equal(event_board.progress(), "20/40")
equal(board.tasks()[1], "dk2")
event_board.expect_saved()
