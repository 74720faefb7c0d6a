-- The special offer's pack bought at the store, whose payment settles only a while later, with the offer still
-- running: the offer ends once the pack has paid, and is not shown again, in this run or the next.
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
Settings.SetFloat("TestStorePendingSeconds", 20)
local diamonds = wallet.get("Diamonds")
tap("WinOffer1/Ok")
wait(2)
while game.window() do
    key("back")
    wait(0.5)
end
wait_until(function() return wallet.get("Diamonds") ~= diamonds end, 40, "the pack to pay")
wait(2)
wallet.expect("Diamonds", diamonds + 500)
local offer = offers().CurrentOffer
assert(not offer or offer.Expired, "the bought offer still runs")
assert(not try_find("main_screen/SpecialOffer"), "the bought offer still shows")

soft_restart()
game.wait_for_scene("main_screen")
wait(2)
offer = offers().CurrentOffer
assert(not offer or offer.Expired, "the bought offer is back")
wallet.expect("Diamonds", diamonds + 500)
