-- What the garden shed's search costs: the way in from its tile, a frame of a hint's camera move, a find with its save,
-- and the memory that twenty visits leave behind. `args[1]` is the folder of the playtests.
package.path = args[1] .. "/lib/?.lua"
local frame_times, game, home, search = require("frame_times"), require("game"), require("home"), require("search")

local VISITS = 20
local MIB = 1024 * 1024

local function report(name, value)
    io.write(("search.%s %.2f\n"):format(name, value))
end

--- The milliseconds of each frame from now until `done` says so, with nothing drawn. `each`, if given, is called
--- after every frame too.
local function frames_until(done, each)
    local times, start = {}, hardware_seconds()
    after_each_frame(function()
        local now = hardware_seconds()
        times[#times + 1], start = (now - start) * 1000, now
        if each then
            each()
        end
    end)
    wait_until(done, 30)
    after_each_frame(function() end)
    return times
end

local function enter()
    tap("main_screen/Search")
    game.wait_for_scene(search.SCENE)
end

local function leave()
    key("back")
    game.wait_for_scene("main_screen")
    wait(0.5)
    -- What comes up on its own on the main screen, such as an event's offer, is dismissed as a player would.
    for _ = 1, 5 do
        if not game.window() then
            return
        end
        key("back")
        wait(0.5)
    end
    assert(not game.window(), game.window() and game.window().Name .. " stays on the main screen")
end

game.start()
home.play_up_to(5)
home.come_back()
wait(1)

-- From the tap on the tile to the shed's first frame: the frames' own work, the same frames as a window at 60 Hz
-- shows them (none shorter than a sixtieth of a second), and the loading screen's own part of that, its frames on show.
local FRAME_MS = 1000 / 60
local loading = game.service("OrvelEngine.ILoadingScreenProvider")
local way_in, in_window, covered = 0, 0, 0
press("main_screen/Search")
release()
local entered = frames_until(function() return game.scene() == search.SCENE and game.takes_input() end, function()
    local screen = loading and loading.Current
    covered = covered + ((screen and screen.IsShown) and 1 or 0)
end)
for _, milliseconds in ipairs(entered) do
    way_in = way_in + milliseconds
    in_window = in_window + math.max(milliseconds, FRAME_MS)
end
report("tile_to_first_frame_ms", way_in)
report("tile_to_first_frame_in_window_ms", in_window)
report("loading_screen_ms", covered * FRAME_MS)
wait(1)
if try_find("tutorial_popup") then
    tap("tutorial_popup")
end

-- The frame of a find, with its save.
local object = search.next_object()
press(search.point(object))
wait_frames(1)
local before = hardware_seconds()
release()
wait_frames(1)
report("find_frame_ms", (hardware_seconds() - before) * 1000)

-- The camera's move towards a hinted object, zoomed in, without drawing.
press({ 270, 570 }, 0)
press({ 270, 590 }, 1)
for spread = 40, 440, 40 do
    wait_frames(1)
    move({ 270, 580 - spread }, 0)
    move({ 270, 580 + spread }, 1)
end
release(0)
release(1)
wait(0.5)
local shed = search.scene()
shed:ShowHint(1)
local moving = frames_until(function() return shed.IsSceneDragEnabled end)
report("hint_move_frame_p99_ms", frame_times.percentile(moving, 0.99))

-- Twenty visits, in and out, once the timed events that waited for the shed's lesson have been seen to.
key("back")
game.wait_for_scene("main_screen")
home.start_pass()
local first = memory_in_use()
for _ = 1, VISITS do
    enter()
    wait(0.5)
    leave()
end
local last = memory_in_use()
report("heap_growth_after_visits_mib", (last.lua + last.textures - first.lua - first.textures) / MIB)
-- The allocator's memory in use besides, which the engine's own objects take.
report("malloc_growth_after_visits_mib", (last.malloc_in_use - first.malloc_in_use) / MIB)
