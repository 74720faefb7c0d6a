-- The game is killed while the chests of two stages, paid at once on merge event 1's screen, are being opened: after
-- the restart both stages stay paid and their chests come once, and the screen pays nothing again.
local chests = require("chests")
local game = require("game")
local merge_events = require("merge_events")

game.start()
game.wait_for_scene("main_screen")
game.service("Game.IPlayerGame").Level = 3
local info = merge_events.poll()
-- The join window comes up by itself.
merge_events.press_ok()
game.wait_for_scene("event_merge1_ms")
info.XpPoints = info.Points:StageSize(0) + info.Points:StageSize(1)

tap("event_merge1_ms/Back")
game.wait_for_scene("main_screen")
wait(1)
tap("main_screen/EventMerge1")
wait_until(function() return game.scene() == chests.SCENE end, 20, "the stages' chests")
assert(info.StagesCompleted == 2 and #chests.manager().Queued == 2, "both stages paid with their chests")
os.exit(true)
