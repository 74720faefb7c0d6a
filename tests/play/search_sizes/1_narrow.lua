-- The shed on the usual screen: every object searched is in view and clear of the panel.
local game, home, search = require("game"), require("home"), require("search")

game.start()
home.play_up_to(5)
home.come_back()
-- The pass and a merge event offer themselves on the way back; the player deals with them before the shed.
home.start_pass()
wait(1)
search.check_view(args[1])
