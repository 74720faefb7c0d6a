local chests = require("chests")
local game = require("game")
local merge_events = require("merge_events")

game.start()
local info = merge_events.info("event_merge1")
assert(info.StagesCompleted == 2, "the paid stages")
-- The main screen hands out the chests that were not opened.
chests.wait_for("the chests left over", 20)
chests.claim_to_main()
assert(#chests.manager().Queued == 0, "each chest once")

wait(1)
tap("main_screen/EventMerge1")
game.wait_for_scene("event_merge1_ms")
wait(3)
assert(game.scene() == "event_merge1_ms" and #chests.manager().Queued == 0, "no stage is paid twice")
assert(info.StagesCompleted == 2)
