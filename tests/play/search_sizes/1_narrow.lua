-- The shed on the usual screen: every object searched is in view and clear of the panel.
local game, home, search = require("game"), require("home"), require("search")

game.start()
home.play_up_to(5)
home.come_back()
wait(1)
search.check_view(args[1])
