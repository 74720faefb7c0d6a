-- The wheel from the main screen's tile: a token spin pays its prize (a chest opens in its close-up, and the wheel
-- comes back after it) and starts the token's timer, the next spin asks for diamonds, and the back key closes it.
local DataAccess = import("OrvelEngine.DataAccess")
local game = require("game")
local home = require("home")
local wallet = require("wallet")

-- The main screen shows none of the wheel's art, and its load does not wait for it.
local art_at_load
local stop_watching = after_each_frame(function()
    if art_at_load == nil and log_count("Scene 'main_screen' is successfully loaded") > 0 then
        art_at_load = log_count("Sprites group 'fortune_wheel_win' was loaded")
    end
end)
game.start()
wait(0.5)
stop_watching()
assert(art_at_load == 0, "the main screen's load waited for the wheel's art")
wallet.set("Spins", 1)
tap("main_screen/FortuneWheel")
find("WinFortuneWheel")
wait(1)
assert(not try_find("WinFortuneWheel/Timer") and find("WinFortuneWheel/Spin"))
-- Its art came decoded after the main screen, over frames, and not in the frame that opened it.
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

-- The main screen lets the art go while the board is shown, and brings it back over frames as it shows again.
local function art_shown()
    return find("WinFortuneWheel/WheelBlock/Wheel/Face"):GetComponent("Image").sprite ~= nil
end
local unloaded = log_count("Sprites group 'fortune_wheel_win' was unloaded")
tap("Play")
game.wait_for_scene("merge_game")
assert(log_count("Sprites group 'fortune_wheel_win' was unloaded") > unloaded, "the board kept the wheel's art")
tap("Back")
game.wait_for_scene("main_screen")
-- Opened at once, while the art is still on its way, the wheel shows it all the same.
tap("main_screen/FortuneWheel")
find("WinFortuneWheel/Spin")
assert(art_shown(), "the wheel opened without its art")
loads = log_lines("Sprites group 'fortune_wheel_win' was loaded")
print("the wheel's art just after the return: " .. loads[#loads])
wait(1)
key("back")
wait(1)

tap("Play")
game.wait_for_scene("merge_game")
tap("Back")
game.wait_for_scene("main_screen")
wait(1)
tap("main_screen/FortuneWheel")
find("WinFortuneWheel/Spin")
assert(art_shown(), "the wheel opened without its art")
loads = log_lines("Sprites group 'fortune_wheel_win' was loaded")
assert(loads[#loads]:find("Mode: Async$"), "the wheel decoded its art as it opened again: " .. loads[#loads])
key("back")
wait(1)
