-- Chests and card collections.
local LootBox = import("Game.Types.LootBoxes.LootBox")
local LootBoxType = import("Game.Types.LootBoxes.LootBoxType")
local game = require("game")

local chests = {}

chests.SCENE = "lootbox_opening"
chests.CLAIM = "lootbox_opening/Claim"

function chests.manager()
    return game.service("Game.Types.LootBoxes.ILootBoxManager")
end

function chests.collections()
    return game.service("Game.Collections.ICollectionsManager")
end

--- Waits for the chests' close-up to open, ten seconds or as long as asked, naming what it waits for.
function chests.wait_for(what, seconds)
    wait_until(function() return game.scene() == chests.SCENE end, seconds or 10, what)
end

--- Rolls a box of a type, such as "Cards2", or of a loot table, such as "bronze", and starts opening it.
function chests.open(kind)
    local box = chests.manager():CreateLootBox(kind:match("^%u") and LootBoxType[kind] or kind, "test")
    chests.manager():OpenLootBox(box)
    chests.wait_for("the chest")
    return box
end

--- Starts opening a box with just this content: a reward table or nil, and the names of cards.
function chests.open_with(box_type, reward, card_names, on_complete)
    local cards = {}
    for index, name in ipairs(card_names) do
        cards[index] = chests.collections():GetItem(name)
    end
    local box = LootBox({ Type = LootBoxType[box_type], Reward = reward, Cards = cards[1] and cards }, "test")
    chests.manager():OpenLootBox(box, on_complete)
    chests.wait_for("the chest")
end

--- The names of a collection's cards.
function chests.cards_of(collection)
    local names = {}
    for index, card in ipairs(chests.collections():GetCollection(collection).Items) do
        names[index] = card.Name
    end
    return names
end

--- Presses every button of the close-up, and of the completed collections' windows after it, until none is left.
function chests.claim_all()
    while game.scene() == chests.SCENE do
        tap(chests.CLAIM)
        wait_frames(2)
    end
    while try_find("WinCollectionCompleted") do
        wait(0.5)
        tap("WinCollectionCompleted/Ok")
        wait(0.5)
    end
end

--- Claims every chest and window of the close-up and waits for the main screen to come back.
function chests.claim_to_main()
    chests.claim_all()
    game.wait_for_scene("main_screen")
end

return chests
