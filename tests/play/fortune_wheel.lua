-- The wheel from the main screen's tile: a token spin pays its prize (a chest opens in its close-up, and the wheel
-- comes back after it) and starts the token's timer, the next spin asks for diamonds, and the back key closes it.
local DataAccess = import("OrvelEngine.DataAccess")
local game = require("game")
local home = require("home")
local wallet = require("wallet")

game.start()
wait(0.5)
wallet.set("Spins", 1)
tap("main_screen/FortuneWheel")
find("WinFortuneWheel")
wait(1)
assert(not try_find("WinFortuneWheel/Timer") and find("WinFortuneWheel/Spin"))
-- Its art came decoded with the main screen, over frames, and not in the frame that opened it.
local loads = log_lines("Sprites group 'fortune_wheel_win' was loaded")
assert(#loads > 0, "the wheel's art was never loaded")
for _, line in ipairs(loads) do
    assert(not line:find("Mode: Sync"), "the wheel decoded its art as it opened: " .. line)
end

local before = home.coins()
tap("WinFortuneWheel/Spin")
wallet.expect("Spins", 0)
find("WinFortuneWheel/Timer")
home.collect_spin(before)
assert(find("WinFortuneWheel/Spin/Caption"):GetComponent("Text").text:find("10"), "the diamond price is not shown")
assert(find("WinFortuneWheel/Timer"):GetComponent("Text").text:find("Free spin in 3:5"))

-- The test advert pays a spin, counted for the day.
before = home.coins()
tap("WinFortuneWheel/AdSpin")
find("TestAdvertCanvas/Card")
wait(5.5)
tap("TestAdvertCanvas/Close")
wait_until(function() return not try_find("WinFortuneWheel/Spin") end, 5, "the video's spin")
home.collect_spin(before)
assert(DataAccess.Instance:GlobalValueGet("fortune_wheel_data", ""):find('"adSpinCount":1'))

key("back")
wait(1)
assert(not try_find("WinFortuneWheel"))
