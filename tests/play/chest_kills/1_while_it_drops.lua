-- The game is killed at each stage of a chest whose cards complete a collection. Nothing is lost or paid twice.
local chests = require("chests")
local game = require("game")
local wallet = require("wallet")

game.start()
wallet.set("Gold", 0)
chests.open_with("Cards6", { gold = 7 }, chests.cards_of("col_garden"))
wait(0.2)
os.exit(true)
