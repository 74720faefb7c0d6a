-- size: 600x1200
-- The shed on a taller screen: every object searched is in view and clear of the panel.
local game, search = require("game"), require("search")

game.start()
search.check_view(args[1])
