-- What a spin of the fortune wheel costs a frame, with nothing drawn, and what it adds to a resting frame: the wheel's
-- turn, the running light, the pointer's ticks and the highlight, over ten spins paid with tokens. `args[1]` is the
-- folder of the playtests.
package.path = args[1] .. "/lib/?.lua"
local chests, game, wallet = require("chests"), require("game"), require("wallet")

local SPINS = 10

local frame_times = require("frame_times")
local frames_of = frame_times.of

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
        chests.claim_to_main()
    end
    wait(1)
end

-- A spin's own work: what its frames take beyond a resting frame of the same screen.
frame_times.report_own_work("wheel", "spin", resting, spinning)
