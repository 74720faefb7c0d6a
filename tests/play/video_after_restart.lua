-- After a soft restart the adverts still answer: a video asked for, even in the frame before the game is minimised,
-- shows on return, pays once watched and gives the shop back.
local game = require("game")
local wallet = require("wallet")

game.start()
game.wait_for_scene("main_screen")
soft_restart()
game.wait_for_scene("main_screen")
wait(3)

tap("Hud/EnergyCounter/Plus")
find("WinBank")
wait(1.5)
local energy = wallet.get("Energy")
local asked = false
after_each_frame(function()
    if not asked and log_count("RewardedAd: Trying to show") == 1 then
        asked = true
        pause()
    end
end)
tap(find("WinBank/Scroll/Content/EnergyPanel/Packs/Pack3/Watch"))
assert(asked, "no video was asked for")
skip_time(600)
resume()
find("TestAdvertCanvas/Card")
wait(5.5)
tap("TestAdvertCanvas/Close")
wait_until(function() return not try_find("TestAdvertCanvas/Card") end, 5, "the advert to close")
wait(2)
wallet.expect("Energy", energy + 25)
assert(log_count("RewardedAd: Complete with reward") == 1, "the shop heard no end of the video")
if try_find("WinBank") then
    tap("WinBank/CloseButton")
    wait_until(function() return not try_find("WinBank") end, 10, "the shop to close")
end
