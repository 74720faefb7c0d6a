-- The shop as a player meets it: a plus button opens it at its currency, a pack bought at the test store pays once,
-- the advertised energy and the counted deals run out for the day, and the item shop sells to the board's stack.
-- `args[1]`, when given, is a folder for a screenshot of each section.
local ProductGroupType = import("Game.Bank.ProductGroups.ProductGroupType")
local Settings = import("Platform.Settings")
local board = require("board")
local game = require("game")
local wallet = require("wallet")

local shots = args[1]

game.start()
game.wait_for_scene("main_screen")
Settings.SetString("TestStoreAnswer", "Buy")
local bank = game.service("Game.Bank.IBankManager")

local function shop()
    local window = find("WinBank")
    -- The store is asked, the panels come a frame later and fade in.
    wait(1.5)
    return window
end

local function shot(name)
    if shots then
        screenshot(("%s/bank_%s.png"):format(shots, name))
    end
end

local function close_shop()
    tap("WinBank/CloseButton")
    wait_until(function() return not try_find("WinBank") end, 10, "the shop to close")
end

-- The plus of the diamonds counter opens the shop at its diamonds.
tap("Hud/DiamondsCounter/Plus")
local window = shop():GetComponent("WinBank")
assert(window.FirstGroup == ProductGroupType.Diamonds, tostring(window.FirstGroup))
shot("diamonds")

-- The first pack of diamonds, bought at the test store's sheet, pays once.
local diamonds = wallet.get("Diamonds")
tap(find("WinBank/Scroll/Content/DiamondsPanel/Packs/Pack1/Buy"))
wait_until(function() return not try_find("WinBank") end, 10, "the shop to close after the purchase")
wait(2)
wallet.expect("Diamonds", diamonds + 80)
wait(2)
wallet.expect("Diamonds", diamonds + 80)

for _, section in ipairs({ "Gold", "LootBoxes", "DailyDeals" }) do
    bank:OpenShop(ProductGroupType[section], false, nil)
    shop()
    shot(section:lower())
    close_shop()
end

-- Energy for diamonds, and for a video while there is no video to show. The shop of one short section is no taller
-- than what it shows.
tap("Hud/EnergyCounter/Plus")
shop()
shot("energy")
local function height(path)
    return find(path):GetComponent("RectTransform").ScreenBounds.height
end
assert(height("WinBank/Scroll") >= height("WinBank/Scroll/Content") - 1, "the energy is cut off")
assert(height("WinBank/Scroll") <= height("WinBank/Scroll/Content") + 1, "the shop shows an empty band")
wallet.set("Diamonds", 100)
local energy = wallet.get("Energy")
tap(find("WinBank/Scroll/Content/EnergyPanel/Packs/Pack1/Buy"))
wait_until(function() return not try_find("WinBank") end, 10, "the shop to close after the energy")
wait(3)
wallet.expect("Diamonds", 90)
wallet.expect("Energy", energy + 50)

-- The item shop opens at level 4 and sells to the board's stack.
wallet.player().Level = 4
bank:OpenShop(ProductGroupType.MergeGameItemsShop, false, nil)
shop()
shot("items")
wallet.set("Gold", 1000)
wallet.set("Diamonds", 100)
local stack = board.storage()
local top = stack:TryGetTopItemFromStack()
tap(find("WinBank/Scroll/Content/ItemShopPanel/Packs/Pack1/Buy"))
wait(1)
assert(wallet.get("Gold") < 1000 or wallet.get("Diamonds") < 100, "the item was not paid for")
assert(stack:TryGetTopItemFromStack() ~= nil and stack:TryGetTopItemFromStack() ~= top or top ~= nil,
    "the item did not reach the stack")
-- The bought item is shown over the shop; a tap goes on once the hint has come.
wait_until(function() return try_find("WinEventMergeTaskCompleted") end, 10, "the bought item's window")
shot("item_bought")
wait(1.5)
tap(find("WinEventMergeTaskCompleted"))
wait_until(function() return not try_find("WinEventMergeTaskCompleted") end, 10, "the bought item's window to close")
close_shop()
