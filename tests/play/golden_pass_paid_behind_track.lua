-- services
-- The golden pass bought at its purchase window as a pending purchase, the purchase window then closed, and the
-- purchase completed by the store while the track is open: the track drops its activate button, and no way through it
-- puts the paid pass to the store again.
local Settings = import("Platform.Settings")
local game = require("game")
local home = require("home")

home.start_with_pass()
home.open_pass_purchase()
Settings.SetString("TestStoreAnswer", "Pending")
Settings.SetFloat("TestStorePendingSeconds", 4)
tap(find("WinGoldenPassPurchase/Ok"))
wait_until(function() return not try_find("WinWaiting") end, 5, "the store to hold the purchase pending")
wait(0.3)
tap("WinGoldenPassPurchase/CloseButton")
wait_until(function() return not try_find("WinGoldenPassPurchase") end, 5, "the purchase window to close")
assert(not game.event("event_golden_pass").Paid, "the pass is paid before its pending purchase completes")
wait_until(function() return game.event("event_golden_pass").Paid end, 10, "the pending purchase to pay the pass")
wait(1)

-- The way to the purchase window, as a player who had not seen the pass paid would take it.
Settings.SetString("TestStoreAnswer", "Buy")
local sheets = log_count("TestStore: The sheet for golden_pass")
if try_find("WinGoldenPass/Activate") then
    tap("WinGoldenPass/Activate")
    find("WinGoldenPassPurchase")
    wait(0.6)
    if try_find("WinGoldenPassPurchase/Ok") then
        tap(find("WinGoldenPassPurchase/Ok"))
        wait(2)
    end
end
assert(log_count("TestStore: The sheet for golden_pass") == sheets, "the paid pass was put to the store again")
assert(not try_find("WinGoldenPass/Activate"), "the track still offers the pass that is paid")
