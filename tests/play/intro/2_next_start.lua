-- Once seen, the intro does not open the game again; from the options it plays, and the back key leaves it at once.
local game = require("game")

game.start({ intro = true })
assert(game.scene() == "main_screen", "straight to the main screen, not " .. game.scene())
game.wait_for_scene("main_screen")

tap("main_screen/Options")
wait_until(function() return game.window() and game.window().Interactive end, 5, "the options")
tap("WinOptions/WatchIntro")
game.wait_for_scene("intro")
wait(1)
key("back")
wait_until(function() return game.scene() == "main_screen" end, 3, "leaving at once")
