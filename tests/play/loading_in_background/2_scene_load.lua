-- services
-- Nor does a scene load that the game left in the background for longer than a load may take.
local game = require("game")

game.start()
local scenes = game.service("OrvelEngine.IScenesManager")
tap("Play")
wait_until(function()
    return scenes.IsLoading
end, 5, "the load to begin")
pause()
stall(11)
resume()
game.wait_for_scene("merge_game")

real_time()
wait(1)
assert(log_count("Abnormal loading time") == 0, "the time in the background is not loading time")
