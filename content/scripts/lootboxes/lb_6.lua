-- The large chest.
local roll = dofile("_roll.lua")

function extern_GetLootbox()
    return roll.chest({
        cards = 6,
        best_stars = 3,
        restricted = true,
        reward = { gold = { 60, 100 }, energy = { 25, 40 }, diamonds = { 2, 5 } },
    })
end
