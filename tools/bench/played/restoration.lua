-- What the blur behind an area's restoration costs in the real game, every frame drawn: the window's frames, its video
-- playing, over the blurred screen against the same frames with the blur switched off, and the first frame after it is
-- switched on against the first after it is switched off, both of which draw the whole screen again. `args[1]` is the
-- folder of the playtests.
package.path = args[1] .. "/lib/?.lua"
local frame_times, game, home = require("frame_times"), require("game"), require("home")
local CameraEffects = import("OrvelEngine.CameraTools.CameraEffects")

local FRAMES = 60
local CAMERAS = { "_mainCamera", "_sceneUICamera" }

local times, start = {}, hardware_seconds()
after_each_frame(function()
    draw()
    local now = hardware_seconds()
    times[#times + 1], start = (now - start) * 1000, now
end)

local function blur(on)
    for _, camera in ipairs(CAMERAS) do
        CameraEffects.GetEffect(camera, "BlurEffect").Enabled = on
    end
end

--- The milliseconds of the next `count` frames.
local function frames(count)
    times = {}
    wait_frames(count)
    return times
end

game.start()
home.skip_shed_lesson()
home.play_up_to(11)
home.come_back()
find("WinAreaRestored")
local player = find("WinAreaRestored/Video"):GetComponent("TheoraVideoPlayerUi")
wait_until(function() return player.IsPlaying and player.Current > 0.5 end, 10, "the video to play")

local blurred = frames(FRAMES)
blur(false)
local first_plain = frames(1)[1]
local plain = frames(FRAMES)
blur(true)
local first = frames(1)[1]
local again = frames(FRAMES - 1)
for _, milliseconds in ipairs(again) do
    blurred[#blurred + 1] = milliseconds
end
assert(player.IsPlaying, "the video played throughout")

local function at(values, share) return frame_times.percentile({ table.unpack(values) }, share) end
frame_times.report("restoration", "plain_frame_median_ms", at(plain, 0.5))
frame_times.report("restoration", "blurred_frame_median_ms", at(blurred, 0.5))
frame_times.report("restoration", "plain_frame_p99_ms", at(plain, 0.99))
frame_times.report("restoration", "blurred_frame_p99_ms", at(blurred, 0.99))
frame_times.report("restoration", "blur_added_median_ms", at(blurred, 0.5) - at(plain, 0.5))
frame_times.report("restoration", "blur_added_p99_ms", at(blurred, 0.99) - at(plain, 0.99))
frame_times.report("restoration", "first_plain_frame_ms", first_plain)
frame_times.report("restoration", "first_blurred_frame_ms", first)
frame_times.report("restoration", "blur_added_first_frame_ms", first - first_plain)
