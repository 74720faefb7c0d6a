-- The medium chest.
local roll = dofile("_roll.lua")

function extern_GetLootbox()
    return roll.chest({
        cards = 4,
        best_stars = 2,
        restricted = true,
        reward = { gold = { 25, 50 }, energy = { 10, 20 } },
    })
end
