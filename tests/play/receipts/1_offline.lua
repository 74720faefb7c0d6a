-- A purchase while the game plays without the services: the test store sells it and the pack pays once; its receipt
-- waits for a start that has the services.
local Settings = import("Platform.Settings")
local game = require("game")
local wallet = require("wallet")

game.start()
game.wait_for_scene("main_screen")
Settings.SetString("TestStoreAnswer", "Buy")
local bank = game.service("Game.Bank.IBankManager")
wait_until(function() return bank.Initialized end, 10, "the store")

local diamonds = wallet.get("Diamonds")
assert(bank:Purchase("diamonds_1"))
wait_until(function() return wallet.get("Diamonds") == diamonds + 80 end, 10, "the diamonds")
wait(2)
wallet.expect("Diamonds", diamonds + 80)
assert(log_count("Bought diamonds_1") == 1)
assert(log_count("validation_completed") == 0)
