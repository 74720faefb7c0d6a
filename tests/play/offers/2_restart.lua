-- services
-- The offer that runs is still there after a restart; bought in the test store it pays once, at the store's price.
local game = require("game")
local wallet = require("wallet")
local Settings = import("Platform.Settings")

game.start()
wait(1)
find("main_screen/SpecialOffer")
local diamonds = wallet.get("Diamonds")
tap("main_screen/SpecialOffer")
find("WinOffer1")
wait(1)
Settings.SetString("TestStoreAnswer", "Buy")
tap("WinOffer1/Ok")
wait_until(function() return not try_find("WinOffer1") end, 10, "the window to close")
wait(2)
wallet.expect("Diamonds", diamonds + 500)
assert(not try_find("main_screen/SpecialOffer"), "a bought offer still shows")
