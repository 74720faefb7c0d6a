-- The small chest.
local roll = dofile("_roll.lua")

function extern_GetLootbox()
    return roll.chest({ cards = 2, reward = { gold = { 10, 20 } } })
end
