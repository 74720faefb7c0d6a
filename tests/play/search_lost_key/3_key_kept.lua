-- The key taken again over the damaged count stays in the bag across the restart, and opens the lid.
local game, search = require("game"), require("search")

game.start()
game.wait_for_scene("main_screen")
assert(search.has_key(), "the bag lost the key again")
tap("main_screen/Search")
game.wait_for_scene(search.SCENE)
wait(1)
assert(not search.item(search.KEY).Active, "the key is both on its shelf and in the bag")
search.moves_until(function() return not search.lid_shut() end, 20)
assert(not search.lid_shut() and not search.has_key(), "the key did not open the lid")
