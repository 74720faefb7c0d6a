#pragma once

namespace Tools
{

/// The functions of a playtest script, written over the few that C++ gives in the table `native`.
constexpr const char* Prelude = R"lua(
local native = native
_G.native = nil
local Scenes = import("Platform.Scenes")
local FRAMES_PER_SECOND = 60

skip_time, stall, screenshot = native.skip_time, native.stall, native.screenshot
key, type_text = native.key, native.type_text
expect_error, allow_error, arrange_cell = native.expect_error, native.allow_error, native.arrange_cell
log_count, log_lines = native.log_count, native.log_lines
draw, draw_statistics, hardware_seconds = native.draw, native.draw_statistics, native.hardware_seconds
memory_in_use = native.memory_in_use
textures_in_use, resident_by_mapping = native.textures_in_use, native.resident_by_mapping
pending_alert, answer_alert = native.pending_alert, native.answer_alert
services_base, services_switch, services_clear = native.services_base, native.services_switch, native.services_clear
services_move_clock, services_journal, services_store, services_errors =
    native.services_move_clock, native.services_journal, native.services_store, native.services_errors
services_sign, services_time, services_published = native.services_sign, native.services_time, native.services_published
network, real_time, open_link = native.network, native.real_time, native.open_link
thread_seconds, frame_allocations = native.thread_seconds, native.frame_allocations
count_writes, writes_counted = native.count_writes, native.writes_counted

local frame_watchers = {}

function after_each_frame(watcher)
    frame_watchers[#frame_watchers + 1] = watcher
    return function()
        for index, watching in ipairs(frame_watchers) do
            if watching == watcher then
                table.remove(frame_watchers, index)
                return
            end
        end
    end
end

function wait_frames(count)
    for _ = 1, count or 1 do
        native.step()
        for _, watcher in ipairs(frame_watchers) do watcher() end
    end
end

function wait(seconds)
    wait_frames(math.ceil(seconds * FRAMES_PER_SECOND))
end

function wait_until(condition, seconds, what)
    for _ = 0, (seconds or 30) * FRAMES_PER_SECOND do
        local result = condition()
        if result then return result end
        wait_frames(1)
    end
    error("timed out waiting for " .. (what or "a condition"), 2)
end

function try_find(path)
    return Scenes.FindNode(path)
end

function find(path)
    return wait_until(function() return try_find(path) end, 10, "the node '" .. path .. "'")
end

function screen_point(target)
    return native.screen_point(type(target) == "string" and find(target) or target)
end

function press(target, finger)
    native.press(finger or 0, screen_point(target))
    wait_frames(1)
end

function move(target, finger)
    native.move(finger or 0, screen_point(target))
    wait_frames(1)
end

function release(finger)
    native.release(finger or 0)
    wait_frames(2)
end

function tap(target)
    press(target)
    wait_frames(1)
    release()
end

function drag(from, to, frames)
    local start, finish = screen_point(from), screen_point(to)
    frames = frames or 8
    press(start)
    for frame = 1, frames do move(start + (finish - start) * (frame / frames)) end
    wait_frames(1)
    release()
end

pause, resume = native.pause, native.resume

-- A script may end the process where it stands, as a kill would: nothing is torn down, so no thread of the game's that
-- is still running meets what an orderly exit frees under it.
function os.exit(code)
    if code == nil or code == true then
        code = 0
    elseif code == false then
        code = 1
    end
    native.end_at_once(math.tointeger(code) or 1)
end

function soft_restart()
    -- Services that the script has merely looked at must end with the game, and not in the middle of the next one.
    collectgarbage()
    local first = Scenes.Find("start")
    import("RestartEngineComponent").Restart()
    wait_until(function() return not is_alive(first) and Scenes.Find("start") end, 30, "the restart")
end
)lua";

} // namespace Tools
