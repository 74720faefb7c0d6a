-- Accounts for every coin, diamond, star and card of a game that is played across many kills. What cannot be worked out
-- from the content is noted in the save itself, so a note is lost exactly when the change that it describes is.
local board, chests, content = require("board"), require("chests"), require("content")
local CurrencyType = import("Game.CurrencyType")
local DataAccess = import("OrvelEngine.DataAccess")
local RewardItemCurrency = import("RewardItemCurrency")

local ledger = {}

local levels = content.load_script("merge_game/levels.lua")
local MONEY = { "Gold", "Diamonds" }
--- How many searches of the garden shed were paid: a chest the first time, then this much Gold each.
local SHED_PAID, SHED_GOLD = "garden_shed_searches_paid", 10
--- The moves on the board that earn money.
local EARNING = { sell = true, collect = true, lesson = true }

local is_earning = false

local function noted(name)
    return DataAccess.Instance:GlobalValueGet("ledger." .. name)
end

local function note(name, amount)
    DataAccess.Instance:GlobalValueSet("ledger." .. name, amount)
end

local function amount_in(reward, currency)
    local amount = 0
    for _, item in ipairs(reward and reward.Items or {}) do
        if is_a(item, RewardItemCurrency) and item.Type == CurrencyType[currency] then
            amount = amount + item.Value
        end
    end
    return amount
end

--- A chest waits in the queue until the player opens it, and it is always that of the level before.
function ledger.note_chest()
    local chest, name = chests.manager().Queued[1], "chest" .. board.player().Level - 1
    -- The shed's chest comes alone, as the player enters the shed only once the level's chests are open.
    if chest and DataAccess.Instance:GlobalValueGet(SHED_PAID, 0) >= 1 and not noted("shedCards") then
        name = "shed"
    end
    if chest and not noted(name .. "Cards") then
        for _, currency in ipairs(MONEY) do
            note(name .. currency, amount_in(chest:GetReward(), currency))
        end
        note(name .. "Cards", #chest:GetCollectionItems())
    end
end

--- For each start, before the first move.
function ledger.open()
    for _, currency in ipairs(MONEY) do
        note(currency, noted(currency) or board.balance(currency))
    end
    board.player().OnCurrencyChanged:AddListener(function(type, old, new)
        for _, currency in ipairs(MONEY) do
            if is_earning and type == CurrencyType[currency] then
                note(currency, noted(currency) + new - old)
            end
        end
    end)
end

--- Makes a move of `autoplay`.
function ledger.during(name, make)
    ledger.note_chest()
    is_earning = EARNING[name]
    make()
    is_earning = false
end

function ledger.is_last_level_paid()
    return board.player().Level > #levels
end

--- Fails unless each level, chest and collection so far has been paid once. Nothing may be waiting to be claimed.
function ledger.expect_balanced()
    local due = { Gold = noted("Gold"), Diamonds = noted("Diamonds"), Stars = 0, Cards = 0 }
    local held = { Gold = board.balance("Gold"), Diamonds = board.balance("Diamonds"), Stars = board.balance("Stars"),
        Cards = 0 }

    for number = 1, math.min(board.player().Level, #levels) do
        due.Stars = due.Stars + select(2, levels[number].Tasks:gsub("%S+", ""))
    end
    due.Stars = due.Stars - #board.storage():ReadTasks()

    for number = 1, board.player().Level - 1 do
        local reward = levels[number].Reward
        due.Gold, due.Diamonds = due.Gold + (reward.gold or 0), due.Diamonds + (reward.diamonds or 0)
        for _, what in ipairs(reward.lootbox and { "Gold", "Diamonds", "Cards" } or {}) do
            due[what] = due[what] + assert(noted("chest" .. number .. what), "no chest came for level " .. number)
        end
    end

    local searches = DataAccess.Instance:GlobalValueGet(SHED_PAID, 0)
    due.Gold = due.Gold + SHED_GOLD * math.max(searches - 1, 0)
    for _, what in ipairs(searches >= 1 and { "Gold", "Diamonds", "Cards" } or {}) do
        due[what] = due[what] + assert(noted("shed" .. what), "no chest came for the shed")
    end

    for _, collection in pairs(chests.collections().Collections) do
        for _, currency in ipairs(collection.Completed and MONEY or {}) do
            due[currency] = due[currency] + amount_in(collection.Reward, currency)
        end
        for _, card in ipairs(collection.Items) do
            if card.Opened then
                held.Cards = held.Cards + 1 + card.DupsQuantity
                due.Stars = due.Stars + card.Stars
            end
        end
    end

    for what, amount in pairs(due) do
        assert(held[what] == amount, ("the player has %d %s, and is due %d"):format(held[what], what, amount))
    end
end

return ledger
