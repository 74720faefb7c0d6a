-- locale: ru_RU.UTF-8
-- Every section of the shop in Russian, with the test store's prices in roubles. `args[1]`, when given, is a folder
-- for a screenshot of each.
local ProductGroupType = import("Game.Bank.ProductGroups.ProductGroupType")
local game = require("game")
local wallet = require("wallet")

local shots = args[1]

game.start()
game.wait_for_scene("main_screen")
wallet.player().Level = 4
local bank = game.service("Game.Bank.IBankManager")

for _, section in ipairs({ "Diamonds", "Gold", "MergeGameItemsShop", "LootBoxes", "DailyDeals", "Energy" }) do
    assert(bank:OpenShop(ProductGroupType[section], false, nil), section)
    find("WinBank")
    wait(1.5)
    local title = find("WinBank/Ribbon/Title"):GetComponent("Text").text
    assert(title == "Магазин", title)
    if shots then
        screenshot(("%s/bank_ru_%s.png"):format(shots, section:lower()))
    end
    tap("WinBank/CloseButton")
    wait_until(function() return not try_find("WinBank") end, 10, "the shop to close")
end

-- The store's sheet names the pack's currency as the shop does.
assert(bank:OpenShop(ProductGroupType.Diamonds, false, nil))
find("WinBank/Scroll/Content/DiamondsPanel/Packs/Pack1/Buy")
wait(1.5)
tap("WinBank/Scroll/Content/DiamondsPanel/Packs/Pack1/Buy")
local product = find("TestStoreSheet/Product"):GetComponent("Text").text
assert(product:find("алмазов", 1, true), product)
tap("TestStoreSheet/Cancel")
find("Win1BtnDlg/Ok")
wait(1)
tap("Win1BtnDlg/Ok")
wait_until(function() return not try_find("Win1BtnDlg") end, 10, "the dialog to close")
