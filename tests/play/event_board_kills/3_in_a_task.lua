-- pack: event_board_play
local game = require("game")
local board = require("board")
local event_board = require("event_board")
local equal = board.expect_equal

game.start()
event_board.play()
equal(board.at(40), "")
equal(board.at(41), "bg2")
equal(board.item(41).Emitter.ItemsCount, 12)
event_board.expect_saved()

board.arrange({ [30] = "sh2" })
tap(board.task("sh2"))
os.exit(true)
