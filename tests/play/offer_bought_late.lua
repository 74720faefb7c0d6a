-- The special offer's pack bought at the store, whose payment settles only a while later, with the offer still
-- running: the offer ends once the pack has paid, and is not shown again, in this run or the next.
local game = require("game")
local offers = require("offers")
local wallet = require("wallet")

offers.open_first()
local diamonds = offers.buy_pending(20)
wait(2)
while game.window() do
    key("back")
    wait(0.5)
end
wait_until(function() return wallet.get("Diamonds") ~= diamonds end, 40, "the pack to pay")
wait(2)
wallet.expect("Diamonds", diamonds + 500)
local offer = offers.handler().CurrentOffer
assert(not offer or offer.Expired, "the bought offer still runs")
assert(not try_find("main_screen/SpecialOffer"), "the bought offer still shows")

soft_restart()
game.wait_for_scene("main_screen")
wait(2)
offer = offers.handler().CurrentOffer
assert(not offer or offer.Expired, "the bought offer is back")
wallet.expect("Diamonds", diamonds + 500)
