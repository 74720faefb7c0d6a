-- A finished area greys the screen through its fanfare, then plays its restoration over the blurred screen, with
-- sound and subtitles. The game is killed while it plays.
local game = require("game")
local home = require("home")
local CameraEffects = import("OrvelEngine.CameraTools.CameraEffects")

--- With a folder as its argument, it leaves its screenshots there.
local function shoot(name)
    if args[1] then
        screenshot(args[1] .. "/" .. name)
    end
end

local function on(camera, effect)
    return CameraEffects.GetEffect(camera, effect).Enabled
end

--- The pictures of the wheel's window, which the main screen decodes ahead while nothing covers it.
local function wheel_art_held()
    for _, texture in ipairs(textures_in_use()) do
        if texture.name:find("^fortune_wheel_win") then
            return true
        end
    end
    return false
end

game.start()
-- The shed's lesson would hold the timed events' windows back.
home.skip_shed_lesson()
home.play_up_to(11)
home.come_back()
wait_until(function() return on("_mainCamera", "GrayscaleEffect") end, 5, "the grey screen")
assert(on("_sceneUICamera", "GrayscaleEffect") and not try_find("WinAreaRestored"))
shoot("grey.png")
-- Through the fanfare, while the restoration's video is readied, the other windows' art stays away.
for _ = 1, 6 do
    assert(not wheel_art_held(), "the windows' art came back under the grey screen")
    wait(0.25)
end

find("WinAreaRestored")
assert(not on("_mainCamera", "GrayscaleEffect") and not on("_sceneUICamera", "GrayscaleEffect"))
assert(on("_mainCamera", "BlurEffect") and on("_sceneUICamera", "BlurEffect"))
local player = find("WinAreaRestored/Video"):GetComponent("TheoraVideoPlayerUi")
wait_until(function() return player.IsPlaying and player.Current > 1 end, 5, "the video to play")
shoot("restored.png")
local subtitle = find("WinAreaRestored/Subtitle"):GetComponent("Text")
wait_until(function() return subtitle.text ~= "" end, 5, "a character's line")
os.exit(true)
