-- The golden pass: the store product that opens the paid track, and the track itself. Keys come from orders on the
-- main board and from tasks on the event boards. A reward is a reward table, { lootbox = LootBoxType.X } for a card
-- chest, or the name of a chest of lootboxes/lb_empty.lua.
local LootBoxType = import("Game.Types.LootBoxes.LootBoxType")

SKU = "golden_pass"

items = {
    { Cost = 5, RewardFree = { gold = 50 }, RewardPaid = { diamonds = 10 } },
    { Cost = 8, RewardFree = { energy = 20 }, RewardPaid = { lootbox = LootBoxType.Cards2 } },
    { Cost = 10, RewardFree = "bronze", RewardPaid = { inf_energy = 900 } },
    { Cost = 12, RewardFree = { gold = 80 }, RewardPaid = { diamonds = 15 } },
    { Cost = 15, RewardFree = { energy = 30 }, RewardPaid = "gold" },
    { Cost = 18, RewardFree = { gold = 120 }, RewardPaid = { lootbox = LootBoxType.Cards4 } },
    { Cost = 20, RewardFree = "bronze", RewardPaid = { diamonds = 20, inf_energy = 1800 } },
    { Cost = 22, RewardFree = { energy = 40 }, RewardPaid = { diamonds = 25 } },
    { Cost = 25, RewardFree = { gold = 150 }, RewardPaid = "gold" },
    { Cost = 28, RewardFree = "silver", RewardPaid = { lootbox = LootBoxType.Cards4 } },
    { Cost = 30, RewardFree = { energy = 50 }, RewardPaid = { inf_energy = 3600 } },
    { Cost = 35, RewardFree = { gold = 200 }, RewardPaid = { diamonds = 40 } },
    { Cost = 40, RewardFree = "silver", RewardPaid = { lootbox = LootBoxType.Cards6 } },
    { Cost = 45, RewardFree = { gold = 250, energy = 50 }, RewardPaid = { diamonds = 50, inf_energy = 3600 } },
    { Cost = 50, RewardFree = "gold", RewardPaid = "crystal" },
}
