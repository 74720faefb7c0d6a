-- The chest is done with, and the collection's reward is still due.
local game = require("game")
local wallet = require("wallet")

game.start()
find("WinCollectionCompleted")
assert(game.scene() == "main_screen")
wait(1)
wallet.expect("Gold", 7)
os.exit(true)
