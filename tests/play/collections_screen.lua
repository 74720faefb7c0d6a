-- The collections screen and its windows.
local Vector2 = import("Vector2")
local chests = require("chests")
local game = require("game")
local wallet = require("wallet")

game.start()
local collections = chests.collections()

local function enter()
    game.service("OrvelEngine.IScenesManager"):SwitchScene("collections")
    game.wait_for_scene("collections")
    wait(0.5)
end

local function leave()
    tap("collections/Back")
    game.wait_for_scene("main_screen")
end

local function covers()
    return find("collections/List"):GetComponentsInChildren("CollectionIcon")
end

local function cover(name)
    for _, icon in ipairs(covers()) do
        if icon.Collection.Name == name then
            return icon.Node
        end
    end
end

local function shows(node, name)
    return node:FindDescendant(name).ActiveInHierarchy
end

local function label(node, name)
    return node:FindDescendant(name):GetComponentInChildren("Text").text
end

local function assert_pictures()
    for _, icon in ipairs(covers()) do
        local image = icon.Node:FindDescendant("Picture"):GetComponent("OrvelImage")
        assert(image.Sprite:find(icon.Collection.Name .. "_image"), icon.Collection.Name)
    end
end

collections:GetItem("col_garden_3"):Add("test")
chests.open_with("Cards4", nil, { "col_garden_1", "col_garden_1", "col_garden_2", "col_garden_3" })
chests.claim_all()
enter()
assert_pictures()
-- "Get chests" opens the shop at its chests.
tap("collections/GetChests")
local chests_shop = find("WinBank"):GetComponent("WinBank")
assert(chests_shop.FirstGroup == import("Game.Bank.ProductGroups.ProductGroupType").LootBoxes)
wait(1.5)
tap("WinBank/CloseButton")
wait_until(function() return not try_find("WinBank") end, 10, "the shop to close")
assert(label(cover("col_garden"), "Collected") == "3 / 6")
assert(label(cover("col_farm"), "Locked") == "Level 7")
tap(cover("col_farm"))
wait(0.5)
assert(not try_find("WinCollection"))

-- A new card shows its duplicates only once it has been looked at. One that is not found does not open.
tap(cover("col_garden"))
wait(0.5)
local new, unseen, old, missing = find("Card1"), find("Card2"), find("Card3"), find("Card4")
assert(shows(new, "New") and not shows(new, "Duplicates"))
assert(not shows(old, "New") and label(old, "Duplicates") == "+1")
assert(not shows(missing, "Picture") and shows(missing, "Empty"))
tap(missing)
wait(0.5)
assert(not try_find("WinCollectionItem"))
tap(new)
wait(0.5)
assert(shows(find("WinCollectionItem"), "Duplicates"))
tap({ 5, 5 })
wait(0.5)
assert(not shows(new, "New") and shows(new, "Duplicates") and shows(unseen, "New"))

-- What changed under a window shows when it closes, and closing clears the remaining marks.
for number = 4, 6 do
    collections:GetItem("col_garden_" .. number):Add("test")
end
key("back")
wait(0.5)
assert(shows(cover("col_garden"), "Completed") and not shows(cover("col_garden"), "Collected"))
tap(cover("col_garden"))
wait(0.5)
assert(not shows(find("Card2"), "New") and not try_find("WinCollection/Rewards"))
key("back")
wait(0.5)

-- The list is in the order of unlocking. In a low viewport its lines are recycled, and it keeps its position.
leave()
find("WinCollectionCompleted")
chests.claim_all()
collections:GetCollection("col_fair"):Unlock()
skip_time(10)
wallet.player().Level = 7
enter()
for position, name in ipairs({ "col_garden", "col_fair", "col_farm", "col_bakery" }) do
    local node = cover(name)
    assert(node.Name == "Cover" .. (position - 1) % 3 + 1, name)
    assert(node.Parent:GetComponent("CollectionsLine").Index == (position - 1) // 3, name)
end

local viewport = find("collections/List"):GetComponent("RectTransform")
viewport.size = Vector2(0, -1340)
leave()
enter()
local list = find("collections/List/Content"):GetComponent("CollectionsOptimizedScrollView")
for _, position in ipairs({ 0, 1, 0, 0.5, 1, 0.25 }) do
    list.NormalizedPosition = position
    wait_frames(2)
end
wait(0.5)
assert_pictures()
leave()
enter()
assert(math.abs(list.NormalizedPosition - 0.25) < 0.01)
assert_pictures()
