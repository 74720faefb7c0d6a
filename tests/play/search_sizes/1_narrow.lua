-- The shed on the usual screen: every object searched is in view and clear of the panel.
local game, home, search = require("game"), require("home"), require("search")

game.start()
home.play_up_to(5)
home.come_back()
-- The shed's tile is pointed at on the way back; the pass and a merge event, which offer themselves too, wait.
wait(1)
assert(not game.window(), "a window over the shed's lesson")
search.check_view(args[1])
key("back")
game.wait_for_scene("main_screen")
home.start_pass()
