-- services
-- The golden pass bought at its own purchase window as a pending purchase, which the store completes while the window
-- is still open: the window then sells the pass no more, and a tap on its button takes no second payment for the pass
-- that is paid. The track behind it shows the pass bought.
local Settings = import("Platform.Settings")
local game = require("game")
local home = require("home")

local BUY = "WinGoldenPassPurchase/Ok"

home.start_with_pass()
home.open_pass_purchase()
local button = find(BUY)
Settings.SetString("TestStoreAnswer", "Pending")
Settings.SetFloat("TestStorePendingSeconds", 3)
tap(button)
wait_until(function() return game.event("event_golden_pass").Paid end, 10, "the pending purchase to pay the pass")
wait(1)

-- A tap on its button, as one on the way when the pass was paid.
Settings.SetString("TestStoreAnswer", "Buy")
local sheets = log_count("TestStore: The sheet for golden_pass")
if try_find(BUY) then
    tap(find(BUY))
    wait(2)
end
assert(log_count("TestStore: The sheet for golden_pass") == sheets, "the paid pass was put to the store again")
assert(not try_find("WinGoldenPassPurchase"), "the purchase window still sells the pass that is paid")
assert(not try_find("WinGoldenPass/Activate"), "the track still offers the pass that is paid")
