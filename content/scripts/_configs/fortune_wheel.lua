-- The fortune wheel's prizes, in wheel order from the top going clockwise, with their weights; a token comes back
-- every four hours, and three spins a day may be paid with a video. The diamond prices are remote ("fortune_wheel").
local LootBoxType = import("Game.Types.LootBoxes.LootBoxType")

local HOUR = 3600

fortune_wheel = {
    FreeSpinTime = 4 * HOUR,
    Sectors = {
        { Reward = { gold = 50 }, Chance = 20 },
        { Reward = { energy = 20 }, Chance = 18 },
        { Reward = { diamonds = 5 }, Chance = 8 },
        { Reward = { lootbox = LootBoxType.Cards2 }, Chance = 10 },
        { Reward = { gold = 150 }, Chance = 12 },
        { Reward = { energy = 50 }, Chance = 9 },
        { Reward = { diamonds = 20 }, Chance = 3 },
        { Reward = { lootbox = LootBoxType.Cards4 }, Chance = 4 },
    },
    AdSettings = { active = 1, daily_cap = 3 },
}
