-- pack: event_board_play
-- A chest opens over the event's board, as a stage's chest does, and leaves the board where it was once claimed.
local game = require("game")
local board = require("board")
local chests = require("chests")
local event_board = require("event_board")
local equal = board.expect_equal

game.start()
event_board.play()
chests.open("Cards2")
chests.claim_all()
game.wait_for_scene(board.SCENE)
equal(board.at(41), "bg2")
equal(event_board.progress(), "20/40")
