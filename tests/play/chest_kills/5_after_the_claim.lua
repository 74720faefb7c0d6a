local chests = require("chests")
local game = require("game")
local wallet = require("wallet")

game.start()
find("WinCollectionCompleted")
chests.claim_all()
wallet.expect("Gold", 107)
os.exit(true)
