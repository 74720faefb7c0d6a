-- The walk's flows of chests: one opened and claimed, two queued and opened together, and one that holds another.
local LootBox = import("Game.Types.LootBoxes.LootBox")
local LootBoxType = import("Game.Types.LootBoxes.LootBoxType")
local chests = require("chests")
local game = require("game")
local saves = require("saves")
local wallet = require("wallet")
local kit = require("walk_flows.kit")

local name, start_on_main, start_checked = kit.name, kit.start_on_main, kit.start_checked

local flows = {}

--- A chest whose cards complete a collection, opened and claimed: its gold, then the collection's reward.
flows.chest_claims = {
    prepare = function()
        start_on_main()
        wallet.set("Gold", 0)
        return ("%d"):format(wallet.get("Stars"))
    end,
    play = function()
        start_on_main()
        count_writes()
        chests.open_with("Cards6", { gold = 7 }, chests.cards_of("col_garden"))
        wait(1)
        chests.claim_all()
        wait(1)
    end,
    check = function(stars)
        start_checked()
        wait(2)
        if game.scene() == chests.SCENE or try_find("WinCollectionCompleted") then
            chests.claim_all()
            wait(1)
        end
        local opened = 0
        local cards = chests.collections():GetCollection("col_garden").Items
        for _, card in ipairs(cards) do
            assert(card.DupsQuantity == 0, card.Name .. " was given twice")
            opened = opened + (card.Opened and 1 or 0)
        end
        -- The chest is the flow's own: one killed before its first write was never there.
        if opened == 0 then
            wallet.expect("Gold", 0)
            wallet.expect("Stars", tonumber(stars))
            print(name .. ": the chest was never saved, and nothing was paid")
        else
            assert(opened == #cards, ("%d of %d cards found"):format(opened, #cards))
            wallet.expect("Gold", 107)
            wallet.expect("Stars", tonumber(stars) + 8)
            print(name .. ": the chest and its collection paid once")
        end
    end,
}

-- Chests opened one after another in one close-up: each pays in the commit that takes it out of the queue, so the next
-- start opens what is still queued, and every chest has paid once or, never saved, not at all.

--- The copies of all cards, the gold and the stars, as "cards gold stars".
local function chest_ledger()
    local cards = saves.query("SELECT COALESCE(SUM(JSON_EXTRACT(data, '$._quantity')), 0) FROM collection_items")
    return ("%d %d %d"):format(tonumber(cards), wallet.get("Gold"), wallet.get("Stars"))
end

--- Starts the game checked, lets it open and claim whatever is still queued, and gives the ledger.
local function chest_ledger_at_rest()
    start_checked()
    wait(2)
    if game.scene() == chests.SCENE or try_find("WinCollectionCompleted") then
        chests.claim_all()
    end
    game.wait_for_scene("main_screen")
    wait(1)
    assert(#chests.manager().Queued == 0, "a chest still waits")
    return chest_ledger()
end

local function box_of(box_type, reward, card_name)
    local card = chests.collections():GetItem(card_name)
    return LootBox({ Type = LootBoxType[box_type], Reward = reward, Cards = { card } }, "test")
end

--- Two chests queued and opened together, the first of them with a card that the player has already.
flows.chest_queue = {
    prepare = function()
        start_on_main()
        wallet.set("Gold", 0)
        chests.collections():GetItem("col_garden_1"):Add("test")
        local second = chests.collections():GetItem("col_garden_2")
        local cards, _, stars = chest_ledger():match("(%d+) (%d+) (%d+)")
        -- What the ledger is once the first chest has paid, and once both have.
        local first_paid = ("%d 5 %d"):format(cards + 1, stars)
        local both_paid = ("%d 16 %d"):format(cards + 2, stars + (second.Opened and 0 or second.Stars))
        return table.concat({ chest_ledger(), first_paid, both_paid }, "|")
    end,
    play = function()
        start_on_main()
        count_writes()
        assert(chests.manager():AddLootBox(box_of("Cards1", { gold = 5 }, "col_garden_1")))
        assert(chests.manager():AddLootBox(box_of("Cards2", { gold = 11 }, "col_garden_2")))
        chests.manager():OpenLootBoxes()
        chests.wait_for("the chests")
        chests.claim_to_main()
        wait(1)
    end,
    check = function(before)
        local now = chest_ledger_at_rest()
        local unpaid, first_paid, both_paid = before:match("^(.-)|(.-)|(.*)$")
        local paid = ({ [unpaid] = "neither chest saved, and nothing paid", [first_paid] = "the first chest paid once",
            [both_paid] = "both chests paid once" })[now]
        assert(paid, ("the ledger holds %s, not %s, %s or %s"):format(now, unpaid, first_paid, both_paid))
        print(("%s: %s"):format(name, paid))
    end,
}

--- A chest whose reward holds another chest: the inner one is queued in the commit that pays the outer, and opens in
--- the same close-up after it.
local INNER_CARDS = 2

flows.chest_in_chest = {
    prepare = function()
        start_on_main()
        wallet.set("Gold", 0)
        return chest_ledger()
    end,
    play = function()
        start_on_main()
        count_writes()
        chests.open_with("Cards1", { gold = 3, lootbox = '{"Cards2": 1}' }, { "col_garden_3" })
        chests.claim_to_main()
        wait(1)
    end,
    check = function(before)
        local now = chest_ledger_at_rest()
        local cards_before = tonumber(before:match("^(%d+)"))
        local cards, gold = now:match("^(%d+) (%d+)")
        cards, gold = tonumber(cards), tonumber(gold)
        if now == before then
            print(name .. ": the chest was never saved, and nothing was paid")
        else
            -- The outer chest's card and gold, and the inner chest's cards and gold of its own.
            assert(cards == cards_before + 1 + INNER_CARDS and gold > 3,
                ("the chests are not paid once each: %s before, %s now"):format(before, now))
            print(name .. ": both chests paid once")
        end
    end,
}

return flows
