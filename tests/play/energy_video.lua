-- The energy pack for a video: each one plays the test advert and pays once it has been watched, the third uses the
-- day's count up and hides the pack, and the next local day brings it back.
local game = require("game")
local wallet = require("wallet")

game.start()
game.wait_for_scene("main_screen")

local pack = "WinBank/Scroll/Content/EnergyPanel/Packs/Pack3"

local function open_energy()
    tap("Hud/EnergyCounter/Plus")
    find("WinBank")
    -- The store is asked, the panels come a frame later and fade in.
    wait(1.5)
end

local function close_shop()
    tap("WinBank/CloseButton")
    wait_until(function() return not try_find("WinBank") end, 10, "the shop to close")
end

for _ = 1, 3 do
    open_energy()
    local energy = wallet.get("Energy")
    tap(find(pack .. "/Watch"))
    find("TestAdvertCanvas/Card")
    wait(5.5)
    tap("TestAdvertCanvas/Close")
    wait_until(function() return not try_find("TestAdvertCanvas/Card") end, 5, "the advert to close")
    wait(2)
    wallet.expect("Energy", energy + 25)
    if try_find("WinBank") then
        close_shop()
    end
end

-- Three a day: the pack is gone.
open_energy()
assert(not try_find(pack), "the video pack still shows after three")
close_shop()

-- The next local day.
skip_time(24 * 3600)
wait(3)
open_energy()
find(pack .. "/Watch")
close_shop()
