-- The chest comes back by itself. Its rewards are on show, but nothing is granted before its cards are.
local chests = require("chests")
local game = require("game")
local wallet = require("wallet")

game.start()
tap(chests.CLAIM)
wait(0.5)
wallet.expect("Gold", 0)
os.exit(true)
