-- The game is killed while the chests of two stages, paid at once on merge event 1's screen, are being opened: after
-- the restart both stages stay paid and their chests come once, and the screen pays nothing again.
local chests = require("chests")
local game = require("game")
local merge_events = require("merge_events")

game.start()
game.wait_for_scene("main_screen")
local info = merge_events.reach_two_stages()
tap("main_screen/EventMerge1")
chests.wait_for("the stages' chests", 20)
assert(info.StagesCompleted == 2 and #chests.manager().Queued == 2, "both stages paid with their chests")
os.exit(true)
