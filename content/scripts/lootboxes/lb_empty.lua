-- The loot tables that rewards name: { lootbox = { "bronze" } }. See _roll.lua for the recipes.
local LootBoxType = import("Game.Types.LootBoxes.LootBoxType")
local roll = dofile("_roll.lua")

local TABLES = {
    bronze = { type = LootBoxType.Reward1, reward = { gold = { 20, 40 }, energy = { 10, 15 } } },
    silver = { type = LootBoxType.Reward2, cards = 1, reward = { gold = { 40, 70 }, energy = { 20, 30 } } },
    gold = {
        type = LootBoxType.Reward3,
        cards = 2,
        reward = { gold = { 80, 120 }, energy = { 30, 50 }, diamonds = { 3, 6 } },
    },
    crystal = {
        type = LootBoxType.Reward4,
        cards = 3,
        best_stars = 3,
        restricted = true,
        reward = { gold = { 150, 250 }, diamonds = { 8, 12 }, inf_energy = { 900, 900 } },
    },
    gift = { type = LootBoxType.GiftReward, reward = { energy = { 20, 30 }, diamonds = { 1, 3 } } },
}

function extern_GetLootbox(name)
    local recipe = TABLES[name]
    if not recipe then
        return nil
    end
    local box = roll.chest(recipe)
    box.Type = recipe.type
    return box
end

--- The box of the table of that type, for a reward that names its chest by the type.
function extern_GetLootboxOfType(type)
    for name, recipe in pairs(TABLES) do
        if recipe.type == type then
            return extern_GetLootbox(name)
        end
    end
    return nil
end
