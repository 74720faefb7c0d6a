-- The special offer's pack bought at the store, whose payment settles a while later while the offer's window is still
-- open: the window closes as the offer ends, so that its button cannot sell the ended offer a second time.
local Settings = import("Platform.Settings")
local offers = require("offers")
local wallet = require("wallet")

offers.open_first()
local diamonds = offers.buy_pending(3)
wait_until(function() return wallet.get("Diamonds") ~= diamonds end, 20, "the pack to pay")
wait_until(function() return not try_find("WinOffer1") end, 5, "the window of the ended offer to close")
Settings.SetString("TestStoreAnswer", "Buy")
wait(2)
wallet.expect("Diamonds", diamonds + 500)
assert(log_count("TestStore: The sheet for best_deal") == 1, "the ended offer was put to the store again")
