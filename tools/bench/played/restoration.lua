-- What the blur behind an area's restoration costs in the real game, every frame drawn: the window's frames, its video
-- playing, over the blurred screen against the same frames with the blur switched off; the first few frames after it
-- is switched on against the first few after it is switched off (the first of each draws the whole screen again); the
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
local OPENING_SCALE, OPENING_SECONDS, OPENING_FRAMES = 0.9, 0.15, 16
--- The frames reported one by one from the start of the opening: those in which the blur comes on, and the next.
local ONSET_FRAMES = 8
--- The frames timed after each switch of the blur.
local SWITCH_FRAMES = 4

local times, start = {}, hardware_seconds()
after_each_frame(function()
    draw()
    local now = hardware_seconds()
    times[#times + 1], start = (now - start) * 1000, now
end)

local function switch(effect, on)
    for _, camera in ipairs(CAMERAS) do
        CameraEffects.GetEffect(camera, effect).Enabled = on
    end
end
local function blur(on) switch("BlurEffect", on) end
local function greyed(on) switch("GrayscaleEffect", on) end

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
-- By the index of the frame after the switch, in each round.
local switched_plain, switched_blurred, switched_added = {}, {}, {}
for round = 1, ROUNDS do
    blur(false)
    local plain_start = frames(SWITCH_FRAMES)
    for _, milliseconds in ipairs(frames(FRAMES // ROUNDS)) do
        plain[#plain + 1] = milliseconds
    end
    blur(true)
    local blurred_start = frames(SWITCH_FRAMES)
    for _, milliseconds in ipairs(frames(FRAMES // ROUNDS)) do
        blurred[#blurred + 1] = milliseconds
    end
    for index = 1, SWITCH_FRAMES do
        for list, value in pairs({ [switched_plain] = plain_start[index], [switched_blurred] = blurred_start[index],
            [switched_added] = blurred_start[index] - plain_start[index] }) do
            list[index] = list[index] or {}
            list[index][round] = value
        end
    end
end
assert(player.IsPlaying, "the video played throughout")

--- The frames of the window's opening scale as the game opens it, the blur coming on in its first frame or staying off,
--- with the video paused so that it lasts. For ten frames before, the screen shows neither the window nor its shade;
--- `after_grey`, it is grey, as through the fanfare that the window follows, and the grey goes off as the window opens.
player:Pause()
local window = find("WinAreaRestored")
local shade = game.service("OrvelEngine.Windows.IWindowsManager").BackPanel
local function opening(blurred_too, after_grey)
    blur(false)
    window:SetActive(false)
    shade:SetActive(false)
    greyed(after_grey)
    wait_frames(10)
    greyed(false)
    window:SetActive(true)
    shade:SetActive(true)
    window.LocalScale = Vector3(OPENING_SCALE, OPENING_SCALE, 1)
    Tween.Scale(window, 1, OPENING_SECONDS)
    blur(blurred_too)
    return frames(OPENING_FRAMES)
end
--- By the index of the frame from the opening, in each round, after the grey screen and after the screen at rest.
local opening_added, rest_opening_added = {}, {}
for round = 1, ROUNDS do
    for added, after_grey in pairs({ [opening_added] = true, [rest_opening_added] = false }) do
        local plain_opening, blurred_opening = opening(false, after_grey), opening(true, after_grey)
        for index = 1, OPENING_FRAMES do
            added[index] = added[index] or {}
            added[index][round] = blurred_opening[index] - plain_opening[index]
        end
    end
end

-- The passes' pictures may stay a while after the last pass.
blur(false)
wait(2.5)
local plain_mib = render_targets_mib()

local function at(values, share) return frame_times.percentile({ table.unpack(values) }, share) end
--- The median over the rounds of each frame's figure, the largest of them and its index.
local function worst(by_frame)
    local largest, largest_index = -math.huge, 0
    for index, values in ipairs(by_frame) do
        local value = at(values, 0.5)
        if value > largest then
            largest, largest_index = value, index
        end
    end
    return largest, largest_index
end
frame_times.report("restoration", "plain_frame_median_ms", at(plain, 0.5))
frame_times.report("restoration", "blurred_frame_median_ms", at(blurred, 0.5))
frame_times.report("restoration", "plain_frame_p99_ms", at(plain, 0.99))
frame_times.report("restoration", "blurred_frame_p99_ms", at(blurred, 0.99))
frame_times.report("restoration", "blur_added_median_ms", at(blurred, 0.5) - at(plain, 0.5))
frame_times.report("restoration", "blur_added_p99_ms", at(blurred, 0.99) - at(plain, 0.99))
frame_times.report("restoration", "first_plain_frame_ms", at(switched_plain[1], 0.5))
frame_times.report("restoration", "first_blurred_frame_ms", at(switched_blurred[1], 0.5))
frame_times.report("restoration", "blur_added_first_frame_ms", at(switched_added[1], 0.5))
local switched_worst, switched_worst_index = worst(switched_added)
frame_times.report("restoration", "blur_added_worst_switched_frame_ms", switched_worst)
frame_times.report("restoration", "blur_added_worst_switched_frame_index", switched_worst_index)
frame_times.report("restoration", "render_targets_blurred_mib", blurred_mib)
frame_times.report("restoration", "render_targets_plain_mib", plain_mib)
--- The figures of the opening's frames: the first few, the worst and the median of the later ones.
local function report_opening(prefix, by_frame)
    for index = 1, ONSET_FRAMES do
        frame_times.report("restoration", ("%s_frame_%d_ms"):format(prefix, index), at(by_frame[index], 0.5))
    end
    local opening_worst, opening_worst_index = worst(by_frame)
    frame_times.report("restoration", prefix .. "_worst_frame_ms", opening_worst)
    frame_times.report("restoration", prefix .. "_worst_frame_index", opening_worst_index)
    local later = {}
    for index = ONSET_FRAMES + 1, OPENING_FRAMES do
        later[#later + 1] = at(by_frame[index], 0.5)
    end
    frame_times.report("restoration", prefix .. "_later_frames_median_ms", at(later, 0.5))
end
report_opening("blur_added_opening", opening_added)
report_opening("blur_added_opening_at_rest", rest_opening_added)
