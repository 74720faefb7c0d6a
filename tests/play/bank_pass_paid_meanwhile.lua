-- services
-- The golden pass bought at the shop as a pending purchase, which the store completes while the shop is still open:
-- the shop then offers the pass no more, and a tap on its pack takes no second payment for the pass that is paid.
local Settings = import("Platform.Settings")
local game = require("game")
local home = require("home")

local PACK = "WinBank/Scroll/Content/PassPanel/Packs/Pass/Buy"

home.start_with_pass()

Settings.SetString("TestStoreAnswer", "Pending")
Settings.SetFloat("TestStorePendingSeconds", 3)
tap("Hud/DiamondsCounter/Plus")
find("WinBank")
wait(1.5)
local panel = find("WinBank/Scroll/Content/PassPanel")
tap(find(PACK))
wait_until(function() return game.event("event_golden_pass").Paid end, 10, "the pending purchase to pay the pass")
wait(0.5)
assert(try_find("WinBank"), "the shop stays open over a pending purchase")
assert(not try_find(PACK), "the shop still offers the pass that is paid")

-- A tap on its pack all the same, as one on the way when the pass was paid.
Settings.SetString("TestStoreAnswer", "Buy")
local sheets = log_count("TestStore: The sheet for golden_pass")
panel:SetActive(true)
wait(0.5)
tap(find(PACK))
wait(2)
assert(log_count("TestStore: The sheet for golden_pass") == sheets, "the paid pass was put to the store again")
assert(not try_find(PACK), "the shop offers the paid pass again")
