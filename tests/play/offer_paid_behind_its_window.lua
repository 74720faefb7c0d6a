-- The special offer's pack bought at the store, whose payment settles a while later while the offer's window is still
-- open: the window closes as the offer ends, so that its button cannot sell the ended offer a second time.
local Settings = import("Platform.Settings")
local game = require("game")
local home = require("home")
local wallet = require("wallet")

local function offers()
    return game.service("Game.Marketing.Offers.IOffersHandler")
end

game.start()
game.wait_for_scene("main_screen")
wait_until(function() return game.service("Game.Bank.IBankManager").Initialized end, 20, "the store")
-- Offers are switched on by the remote configuration, which this start does not have.
offers().Active = true
game.service("Game.IPlayerGame").Level = 4
home.start_pass()
wait_until(function() return offers().CurrentOffer end, 10, "the offer")
wait(1)
if not try_find("WinOffer1") then
    tap("main_screen/SpecialOffer")
end
find("WinOffer1/Ok")
wait(1)
Settings.SetString("TestStoreAnswer", "Pending")
Settings.SetFloat("TestStorePendingSeconds", 3)
local diamonds = wallet.get("Diamonds")
tap("WinOffer1/Ok")
wait_until(function() return wallet.get("Diamonds") ~= diamonds end, 20, "the pack to pay")
wait_until(function() return not try_find("WinOffer1") end, 5, "the window of the ended offer to close")
Settings.SetString("TestStoreAnswer", "Buy")
wait(2)
wallet.expect("Diamonds", diamonds + 500)
assert(log_count("TestStore: The sheet for best_deal") == 1, "the ended offer was put to the store again")
