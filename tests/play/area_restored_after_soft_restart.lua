-- The game restarted within the process while a finished area's fanfare greys the screen: the main screen comes back
-- grey again, and the area's restoration still plays, once.
local game = require("game")
local home = require("home")
local CameraEffects = import("OrvelEngine.CameraTools.CameraEffects")

local function grey()
    return CameraEffects.GetEffect("_mainCamera", "GrayscaleEffect").Enabled
end

game.start()
home.skip_shed_lesson()
home.play_up_to(11)
home.come_back()
wait_until(grey, 5, "the grey screen")
soft_restart()
game.wait_for_scene("main_screen")
wait_until(grey, 10, "the grey screen after the restart")
home.watch_completion()
assert(not grey(), "the grey screen has gone")
wait(3)
assert(not try_find("WinAreaRestored"), "shown once")
