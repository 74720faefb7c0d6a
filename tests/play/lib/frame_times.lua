-- The frame times that the played benchmarks measure, with nothing drawn, and what an action's frames take beyond a
-- resting frame of the same screen.
local frame_times = {}

--- The least of `values` that `share` of them do not exceed. A run that timed nothing fails here rather than
--- report a zero.
function frame_times.percentile(values, share)
    assert(#values > 0, "no frames were timed")
    table.sort(values)
    return values[math.max(1, math.ceil(#values * share))]
end

--- The milliseconds of each frame that `action` runs.
function frame_times.of(action)
    local times, start = {}, hardware_seconds()
    local stop = after_each_frame(function()
        local now = hardware_seconds()
        times[#times + 1], start = (now - start) * 1000, now
    end)
    action()
    stop()
    return times
end

--- Writes "`bench`.`name` value" on a line of its own.
function frame_times.report(bench, name, value)
    io.write(("%s.%s %.3f\n"):format(bench, name, value))
end

--- Reports the 99th percentiles of the resting frames, of the action's frames and of their own work beyond the
--- resting median, as `bench`.resting_frame_p99_ms, `bench`.`action`_frame_p99_ms and `bench`.`action`_own_work_p99_ms.
function frame_times.report_own_work(bench, action, resting, frames)
    local rest = frame_times.percentile({ table.unpack(resting) }, 0.5)
    local own = {}
    for index, milliseconds in ipairs(frames) do
        own[index] = math.max(0, milliseconds - rest)
    end
    frame_times.report(bench, "resting_frame_p99_ms", frame_times.percentile(resting, 0.99))
    frame_times.report(bench, action .. "_frame_p99_ms", frame_times.percentile(frames, 0.99))
    frame_times.report(bench, action .. "_own_work_p99_ms", frame_times.percentile(own, 0.99))
end

return frame_times
