-- size: 1080x1920
-- The shed on a screen of twice the pixels, where a fingertip covers half as much of it: the bot finds every object
-- by tapping where it shows, also the bucket whose middle the box's front covers, and the search ends.
local game, search = require("game"), require("search")

game.start()
search.check_view(args[1])
search.to_the_end(100)
