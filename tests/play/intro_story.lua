-- A new player who leaves the intro with the back key comes to the main screen, where the story begins. While the
-- conversation covers the screen, the art of the screen's windows is not held; it is decoded again once it closes.
local game, story = require("game"), require("story")

local function wheel_art_held()
    return log_count("Sprites group 'fortune_wheel_win' was loaded")
        > log_count("Sprites group 'fortune_wheel_win' was unloaded")
end

game.start({ story = true, intro = true })
game.wait_for_scene("intro")
wait(2)
key("back")
wait_until(function() return game.scene() == "main_screen" end, 3, "leaving at once")
story.phrase()
wait(1)
assert(not wheel_art_held(), "the windows' art is held under the conversation")
story.read()
story.expect_step("play")
wait_until(wheel_art_held, 5, "the windows' art after the conversation")
