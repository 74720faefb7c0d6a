local chests = require("chests")
local game = require("game")
local wallet = require("wallet")

game.start()
wait(2)
assert(game.scene() == "main_screen" and not try_find("WinCollectionCompleted"))
wallet.expect("Gold", 107)
wallet.expect("Stars", 8)
for _, card in ipairs(chests.collections():GetCollection("col_garden").Items) do
    assert(card.Opened and card.DupsQuantity == 0, card.Name)
end
