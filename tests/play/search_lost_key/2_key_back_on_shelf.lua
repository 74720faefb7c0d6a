-- The bag has lost the key while the lid is shut, so the shears could never be reached: the key is back on its shelf,
-- and taken into the bag again.
local game, search = require("game"), require("search")

game.start()
game.wait_for_scene("main_screen")
assert(not search.has_key(), "the bag still shows the key")
search.enter()
assert(search.lid_shut(), "the lid opened by itself")
assert(search.item(search.KEY).Active, "the key is nowhere, with the lid shut")
local move, make_move = search.move()
assert(move == "take_key", "the next move is " .. move)
make_move()
assert(search.has_key(), "the key did not go into the bag")
