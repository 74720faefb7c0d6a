-- The bag has lost the key while the lid is shut, so the shears could never be reached: the key is back on its shelf,
-- and taken into the bag again.
local game, home, search = require("game"), require("home"), require("search")

game.start()
game.wait_for_scene("main_screen")
assert(not search.has_key(), "the bag still shows the key")
-- Once the shed's lesson is over, the golden pass's intro comes up on the main screen.
for _ = 1, 30 do
    if game.window() then
        home.start_pass()
        break
    end
    wait(0.1)
end
tap("main_screen/Search")
game.wait_for_scene(search.SCENE)
wait(1)
assert(search.lid_shut(), "the lid opened by itself")
assert(search.item(search.KEY).Active, "the key is nowhere, with the lid shut")
local move, make_move = search.move()
assert(move == "take_key", "the next move is " .. move)
make_move()
assert(search.has_key(), "the key did not go into the bag")
