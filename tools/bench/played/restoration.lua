-- What the blur behind an area's restoration costs in the real game, every frame drawn: the window's frames, its video
-- playing, over the blurred screen against the same frames with the blur switched off; the first two frames after it
-- is switched on against the first two after it is switched off (the first of each draws the whole screen again); the
-- frames of the window's opening scale with the blur coming on as it starts against the same without the blur, frame
-- by frame, as the window opens in the game; each as the median of a few rounds; and the memory of the render targets
-- with the blur on and a while after it is off. `args[1]` is the folder of the playtests.
package.path = args[1] .. "/lib/?.lua"
local frame_times, game, home = require("frame_times"), require("game"), require("home")
local CameraEffects = import("OrvelEngine.CameraTools.CameraEffects")
local Tween = import("Platform.Tween")
local Vector3 = import("Platform.Vector3")

local FRAMES = 60
local ROUNDS = 5
local CAMERAS = { "_mainCamera", "_sceneUICamera" }
--- The window's opening animation, as the game's windows have it, and the frames timed from its start.
local OPENING_SCALE, OPENING_SECONDS, OPENING_FRAMES = 0.9, 0.15, 12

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

--- The MiB that the render targets' pictures hold.
local function render_targets_mib()
    local bytes = 0
    for _, texture in ipairs(textures_in_use()) do
        if texture.name == "render target" then
            bytes = bytes + texture.gpu
        end
    end
    return bytes / 1048576
end

game.start()
home.skip_shed_lesson()
home.play_up_to(11)
home.come_back()
find("WinAreaRestored")
local player = find("WinAreaRestored/Video"):GetComponent("TheoraVideoPlayerUi")
wait_until(function() return player.IsPlaying and player.Current > 0.5 end, 10, "the video to play")

local blurred, plain = frames(FRAMES), {}
local blurred_mib = render_targets_mib()
local onsets = { first_plain = {}, second_plain = {}, first = {}, second = {}, first_added = {}, second_added = {} }
local function add(name, value) onsets[name][#onsets[name] + 1] = value end
for _ = 1, ROUNDS do
    blur(false)
    local first_plain, second_plain = frames(1)[1], frames(1)[1]
    for _, milliseconds in ipairs(frames(FRAMES // ROUNDS)) do
        plain[#plain + 1] = milliseconds
    end
    blur(true)
    local first, second = frames(1)[1], frames(1)[1]
    for _, milliseconds in ipairs(frames(FRAMES // ROUNDS)) do
        blurred[#blurred + 1] = milliseconds
    end
    add("first_plain", first_plain)
    add("second_plain", second_plain)
    add("first", first)
    add("second", second)
    add("first_added", first - first_plain)
    add("second_added", second - second_plain)
end
assert(player.IsPlaying, "the video played throughout")

--- The frames of the window's opening scale over the screen at rest, the blur coming on in its first frame or staying
--- off, with the video paused so that it lasts.
player:Pause()
local window = find("WinAreaRestored")
local function opening(blurred_too)
    blur(false)
    window:SetActive(false)
    wait_frames(10)
    window:SetActive(true)
    window.LocalScale = Vector3(OPENING_SCALE, OPENING_SCALE, 1)
    Tween.Scale(window, 1, OPENING_SECONDS)
    blur(blurred_too)
    return frames(OPENING_FRAMES)
end
local opening_added = {}
for round = 1, ROUNDS do
    local plain_opening, blurred_opening = opening(false), opening(true)
    for index = 1, OPENING_FRAMES do
        opening_added[index] = opening_added[index] or {}
        opening_added[index][round] = blurred_opening[index] - plain_opening[index]
    end
end
local opening_worst, opening_worst_index = -math.huge, 0
for index, added in ipairs(opening_added) do
    local value = frame_times.percentile(added, 0.5)
    if value > opening_worst then
        opening_worst, opening_worst_index = value, index
    end
end

-- The passes' pictures may stay a while after the last pass.
blur(false)
wait(2.5)
local plain_mib = render_targets_mib()

local function at(values, share) return frame_times.percentile({ table.unpack(values) }, share) end
local function median(name) return at(onsets[name], 0.5) end
frame_times.report("restoration", "plain_frame_median_ms", at(plain, 0.5))
frame_times.report("restoration", "blurred_frame_median_ms", at(blurred, 0.5))
frame_times.report("restoration", "plain_frame_p99_ms", at(plain, 0.99))
frame_times.report("restoration", "blurred_frame_p99_ms", at(blurred, 0.99))
frame_times.report("restoration", "blur_added_median_ms", at(blurred, 0.5) - at(plain, 0.5))
frame_times.report("restoration", "blur_added_p99_ms", at(blurred, 0.99) - at(plain, 0.99))
frame_times.report("restoration", "first_plain_frame_ms", median("first_plain"))
frame_times.report("restoration", "first_blurred_frame_ms", median("first"))
frame_times.report("restoration", "blur_added_first_frame_ms", median("first_added"))
frame_times.report("restoration", "second_plain_frame_ms", median("second_plain"))
frame_times.report("restoration", "second_blurred_frame_ms", median("second"))
frame_times.report("restoration", "blur_added_second_frame_ms", median("second_added"))
frame_times.report("restoration", "render_targets_blurred_mib", blurred_mib)
frame_times.report("restoration", "render_targets_plain_mib", plain_mib)
frame_times.report("restoration", "blur_added_opening_first_frame_ms", frame_times.percentile(opening_added[1], 0.5))
frame_times.report("restoration", "blur_added_opening_second_frame_ms", frame_times.percentile(opening_added[2], 0.5))
frame_times.report("restoration", "blur_added_opening_worst_frame_ms", opening_worst)
frame_times.report("restoration", "blur_added_opening_worst_frame_index", opening_worst_index)
local later = {}
for index = 3, OPENING_FRAMES do
    later[#later + 1] = frame_times.percentile(opening_added[index], 0.5)
end
frame_times.report("restoration", "blur_added_opening_later_frames_median_ms", frame_times.percentile(later, 0.5))
