-- The shed's key is taken into the bag, and the save is then damaged so that the bag's row of it counts below zero,
-- which no play leaves: the next start finds the bag without the key, the key off its shelf and the lid still shut.
local DataAccess = import("OrvelEngine.DataAccess")
local DataRequesterLocal = import("OrvelEngine.DataRequesterLocal")
local game, home, search, story = require("game"), require("home"), require("search"), require("story")

game.start()
DataAccess.Instance:GlobalValueSet("story_progress", 9)
home.play_up_to(5)
home.come_back()
story.read()
story.expect_step("search")
wait(1)
tap("main_screen/Search")
game.wait_for_scene(search.SCENE)
search.moves_until(search.has_key, 20)
assert(search.has_key() and not search.item(search.KEY).Active and search.lid_shut(), "the key is not in the bag")
assert(DataRequesterLocal.Instance:ExecuteQuery("UPDATE inventory SET count = -1 WHERE item_name = 'shed_key'"))
