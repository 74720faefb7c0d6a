-- pack: event_board_play
local game = require("game")
local board = require("board")
local event_board = require("event_board")
local equal = board.expect_equal

game.start()
event_board.play()
equal(board.balance("EventEnergy"), 9)
equal(board.item(24).Emitter.ItemsCount, 5)
equal(#board.find("sh1") + #board.find("ic1") + #board.find("dk1"), 4 + 1)
event_board.expect_saved()

drag(board.cell(40), board.cell(41))
os.exit(true)
