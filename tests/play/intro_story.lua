-- A new player who leaves the intro with the back key comes to the main screen, where the story begins.
local game, story = require("game"), require("story")

game.start({ story = true, intro = true })
game.wait_for_scene("intro")
wait(2)
key("back")
wait_until(function() return game.scene() == "main_screen" end, 3, "leaving at once")
story.phrase()
story.read()
story.expect_step("play")
