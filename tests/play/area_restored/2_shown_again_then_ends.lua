-- Cut short by the kill, the restoration plays again, closes by itself at the video's end, and takes the blur along.
local game = require("game")
local CameraEffects = import("OrvelEngine.CameraTools.CameraEffects")

game.start()
find("WinAreaRestored")
wait_until(function() return not try_find("WinAreaRestored") end, 20, "the video's end")
for _, camera in ipairs({ "_mainCamera", "_sceneUICamera" }) do
    assert(not CameraEffects.GetEffect(camera, "BlurEffect").Enabled, camera)
    assert(not CameraEffects.GetEffect(camera, "GrayscaleEffect").Enabled, camera)
end
find("WinAreas")
wait_until(function() return not try_find("WinAreas") end, 10, "the areas window to close")
