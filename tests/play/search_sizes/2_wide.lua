-- size: 720x960
-- The shed on a wider screen: every object searched is in view and clear of the panel.
local game, search = require("game"), require("search")

game.start()
search.check_view(args[1])
