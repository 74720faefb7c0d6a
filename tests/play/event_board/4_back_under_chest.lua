-- pack: event_board_play
-- The player taps Back on the event's board, and a stage's chest comes while the screen fades out: the player still
-- gets to the event's screen, and the chest opens over that screen, not over the board that is going.
local game = require("game")
local board = require("board")
local chests = require("chests")
local event_board = require("event_board")
local equal = board.expect_equal

game.start()
event_board.play()
local reported = 0
tap("event_merge1/Back")
wait_frames(3)
chests.manager():OpenLootBox(chests.manager():CreateLootBox("bronze", "test"), function() reported = reported + 1 end)
chests.wait_for("the chest")
chests.claim_all()
game.wait_for_scene("event_merge1_ms")
equal(reported, 1)
equal(#chests.manager().Queued, 0)
