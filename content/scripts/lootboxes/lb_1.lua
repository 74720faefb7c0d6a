-- A single card.
local roll = dofile("_roll.lua")

function extern_GetLootbox()
    return roll.chest({ cards = 1 })
end
