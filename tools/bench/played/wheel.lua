-- What a spin of the fortune wheel costs a frame, with nothing drawn, and what it adds to a resting frame: the wheel's
-- turn, the running light, the pointer's ticks and the highlight, over ten spins paid with tokens. `args[1]` is the
-- folder of the playtests.
package.path = args[1] .. "/lib/?.lua"
local chests, game, wallet = require("chests"), require("game"), require("wallet")

local SPINS = 10

local function percentile(values, share)
    table.sort(values)
    return values[math.max(1, math.ceil(#values * share))] or 0
end

local function report(name, value)
    io.write(("wheel.%s %.3f\n"):format(name, value))
end

--- The milliseconds of each frame that `action` runs, with nothing drawn.
local function frames_of(action)
    local times, start = {}, hardware_seconds()
    after_each_frame(function()
        local now = hardware_seconds()
        times[#times + 1], start = (now - start) * 1000, now
    end)
    action()
    after_each_frame(function() end)
    return times
end

game.start()
wait(1)
local resting = frames_of(function() wait(2) end)

local spinning = {}
for _ = 1, SPINS do
    wallet.set("Spins", 1)
    if not try_find("WinFortuneWheel") then
        tap("main_screen/FortuneWheel")
        find("WinFortuneWheel")
        wait(1)
    end
    local spin = frames_of(function()
        tap("WinFortuneWheel/Spin")
        wait_until(function() return try_find("WinFortuneWheel/Spin") end, 15, "the end of the spin")
    end)
    for _, milliseconds in ipairs(spin) do
        spinning[#spinning + 1] = milliseconds
    end
    wait(1.5)
    if game.scene() == chests.SCENE then
        chests.claim_all()
        game.wait_for_scene("main_screen")
    end
    wait(1)
end

-- A spin's own work: what its frames take beyond a resting frame of the same screen.
local rest = percentile({ table.unpack(resting) }, 0.5)
local own = {}
for index, milliseconds in ipairs(spinning) do
    own[index] = math.max(0, milliseconds - rest)
end
report("resting_frame_p99_ms", percentile(resting, 0.99))
report("spin_frame_p99_ms", percentile(spinning, 0.99))
report("spin_own_work_p99_ms", percentile(own, 0.99))
