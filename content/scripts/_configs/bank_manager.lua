-- The bank's catalogue: the sections of the shop, in this order, each with its packs. The bank runs this script with
-- itself as `this` and keeps it loaded, so the price and availability functions of the packs are called when asked.
--
-- Store packs (Diamonds, Gold, BestDeals) name a store product by "Sku" and a price in US cents; the others are paid
-- with a game currency ("Price", a table of one currency or a function returning one) or with a video ("Advertised").
-- "AmountKey" and "Amount" give a pack a daily counter; "AmountMod" is what each purchase adds to it (-1).
local Container = import("OrvelEngine.Container")
local LootBoxType = import("Game.Types.LootBoxes.LootBoxType")
local ProductGroupType = import("Game.Bank.ProductGroups.ProductGroupType")

local function player_level()
    return Container.Get("Game.IPlayerGame").Level
end

ProductGroups = {
    {
        Type = ProductGroupType.Energy,
        Items = {
            { Name = "energy_pack_small", Content = { energy = 50 }, Price = { diamonds = 10 } },
            { Name = "energy_pack_large", Content = { energy = 150 }, Price = { diamonds = 25 } },
            { Name = "energy_pack_video", Content = { energy = 25 }, Advertised = true, AmountKey = "energy_video",
              Amount = 3 },
        },
    },
    {
        -- The merge events' energy. Joining an event gives each pack its daily count again.
        Type = ProductGroupType.EventEnergy,
        Items = {
            { Name = "event_energy_pack_small", Content = { event_energy = 40 }, Price = { diamonds = 8 },
              AmountKey = "event_energy_small", Amount = 5 },
            { Name = "event_energy_pack_large", Content = { event_energy = 120 }, Price = { diamonds = 20 },
              AmountKey = "event_energy_large", Amount = 3 },
            { Name = "event_energy_pack_video", Content = { event_energy = 20 }, Advertised = true,
              AmountKey = "event_energy_video", Amount = 3 },
        },
    },
    {
        Type = ProductGroupType.Diamonds,
        -- Its amounts follow the remote configuration's balance, so they are read again when that changes.
        IsNeedRefresh = true,
        Items = {
            { Sku = "diamonds_1", Content = { diamonds = 80 }, Price = 99 },
            { Sku = "diamonds_2", Content = { diamonds = 450 }, Price = 499 },
            { Sku = "diamonds_3", Content = { diamonds = 950 }, Price = 999 },
            { Sku = "diamonds_4", Content = { diamonds = 2000 }, Price = 1999 },
            { Sku = "diamonds_5", Content = { diamonds = 5200 }, Price = 4999 },
            { Sku = "diamonds_6", Content = { diamonds = 11000 }, Price = 9999 },
        },
    },
    {
        Type = ProductGroupType.Gold,
        Items = {
            { Sku = "gold_1", Content = { gold = 500 }, Price = 199 },
            { Sku = "gold_2", Content = { gold = 1400 }, Price = 499 },
            { Sku = "gold_3", Content = { gold = 3000 }, Price = 999 },
            { Sku = "gold_4", Content = { gold = 6500 }, Price = 1999 },
        },
    },
    {
        Type = ProductGroupType.DailyDeals,
        -- Re-read with each new remote configuration, so a balance change reaches the deals at once.
        IsNeedRefresh = true,
        Items = {
            { Name = "daily_gold", Content = { gold = 300 }, Price = { diamonds = 15 }, AmountKey = "daily_gold",
              Amount = 2 },
            { Name = "daily_energy", Content = { energy = 100 }, Price = { gold = 400 }, AmountKey = "daily_energy",
              Amount = 1 },
            -- Dearer as the player goes on.
            { Name = "daily_chest", Content = { lootbox = { [LootBoxType.Reward2] = 1 } }, AmountKey = "daily_chest",
              Amount = 1,
              Price = function()
                  return { diamonds = 20 + 2 * player_level() }
              end },
        },
    },
    {
        Type = ProductGroupType.LootBoxes,
        Items = {
            { Name = "chest_small", Content = { lootbox = { [LootBoxType.Cards2] = 1 } }, Price = { diamonds = 30 } },
            { Name = "chest_medium", Content = { lootbox = { [LootBoxType.Cards4] = 1 } }, Price = { diamonds = 55 } },
            { Name = "chest_large", Content = { lootbox = { [LootBoxType.Cards6] = 1 } }, Price = { diamonds = 80 } },
        },
    },
    {
        -- Sold by the offer windows, which put the offer's reward in before the purchase.
        Type = ProductGroupType.BestDeals,
        Items = {
            { Sku = "best_deal_1", Price = 299 },
            { Sku = "best_deal_2", Price = 799 },
            { Sku = "best_deal_3", Price = 1499 },
            -- The golden pass's paid track: the pass itself gives the rewards.
            { Sku = "golden_pass", Price = 999, NoReward = true },
        },
    },
    {
        Type = ProductGroupType.GoldenPass,
        EventName = "event_golden_pass",
    },
    {
        -- Its offers come from merge_game/shop_items.lua.
        Type = ProductGroupType.MergeGameItemsShop,
    },
}
