-- disk: 60m
-- A first start on a device with less free storage than the game needs says so in the system's own words, as no
-- strings are loaded yet, before the game has written anything of its own; the answer ends the game.
local Lifecycle = import("Platform.Lifecycle")

local shots = args[1]
local data = io.open("/proc/self/cmdline", "rb"):read("a"):match("%-%-data%-dir%z([^%z]+)")

--- What lies in the data folder beside the log, the crash marker and the test's own clock.
local function written()
    local names = {}
    local listing = io.popen("ls -A '" .. data .. "'")
    for name in listing:lines() do
        if name ~= "Logs" and name ~= "crash" and name ~= "playtest.clock" then
            names[#names + 1] = name
        end
    end
    listing:close()
    return table.concat(names, " ")
end

local alert = wait_until(pending_alert, 30, "the no-space alert")
assert(alert == "Critical error: Not enough space on the device to play the game.\n"
    .. "Consider deleting apps or content you no longer need and try again.", alert)
if shots then
    wait(1)
    screenshot(shots .. "/start_short_of_space.png")
end
assert(written() == "", "written before the space was checked: " .. written())
assert(not Lifecycle.IsQuitRequested)

answer_alert(true)
wait(1)
assert(Lifecycle.IsQuitRequested, "the answer ends the game")
assert(not pending_alert(), pending_alert())
assert(written() == "", "written after the answer: " .. written())
