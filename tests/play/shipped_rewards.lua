-- Every reward of the game's content can be shown and granted in full, and every price can be paid.
local CurrencyType = import("Game.CurrencyType")
local Reward = import("Game.Types.Reward")
local chests = require("chests")
local game = require("game")
local load_script = require("content").load_script
local wallet = require("wallet")

local levels = load_script("merge_game/levels.lua")
local chains = load_script("merge_game/chains.lua")
local balance = load_script("merge_game/balance.lua")
local _, config = load_script("_configs/collections.lua")

game.start()
local helper = game.service("Game.Helpers.ICurrencyHelper")
local windows = game.service("OrvelEngine.Windows.IWindowsManager")
local CURRENCIES = { gold = "Gold", energy = "Energy", diamonds = "Diamonds" }

local function show_and_grant(content, what)
    local reward = Reward(content, "test")
    local window = windows:OpenWindow("WinReward", nil, nil, false, reward)
    assert(#find("WinReward/Rewards"):GetComponent("RewardsPanel").Objects == #reward.Items, what)
    window:Close()

    local before = {}
    for name, currency in pairs(CURRENCIES) do
        before[name] = wallet.get(currency)
    end
    for _, item in ipairs(reward.Items) do
        helper:Reward(item, "test")
    end
    for name, currency in pairs(CURRENCIES) do
        assert(wallet.get(currency) == before[name] + (content[name] or 0), what .. ": " .. name)
    end

    local boxes = chests.manager().Queued
    assert(#boxes == (content.lootbox and 1 or 0), what)
    for _, box in ipairs(boxes) do
        chests.manager():ReceiveContent(box)
    end
    wait_until(function() return not is_alive(window) end)
end

for number, level in ipairs(levels) do
    wallet.player().Level = number + 1
    show_and_grant(level.Reward, "level " .. number)
end
for _, collection in ipairs(config.collections) do
    show_and_grant(collection.Reward, collection.Name)
end

-- A price or a gain of 0 is refused, and so is a fraction.
local function pay(currency, price)
    assert(math.type(price) == "integer" and price > 0, price)
    wallet.set(currency, price)
    helper:Pay(CurrencyType[currency], price, function(paid) assert(paid) end, false, "test")
    wallet.expect(currency, 0)
end

for slots = balance.inventory_slots, balance.inventory_slots + 20 do
    pay("Gold", balance.slot_price(slots))
end
for _, seconds in ipairs({ 0, 1, 100, 86400 }) do
    pay("Diamonds", balance.unlock_price(seconds))
end
for _, chain in ipairs(chains) do
    for level = 1, chain.levels do
        pay("Diamonds", balance.bubble_price(level))
        assert(helper:ModifyCurrency(CurrencyType.Gold, balance.sell_price(chain, level), "test"), chain.name)
        assert(not chain.currency or helper:ModifyCurrency(CurrencyType[chain.currency], chain.values[level], "test"))
    end
end
