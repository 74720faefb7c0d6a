-- What things cost in the main game, and how often it is generous. `chain` is an entry of chains.lua.
local balance = {
    inventory_slots = 4,
    bubble_seconds = 60,
    drop_energy = 1,
}

local FIRST_SLOT_GOLD, NEXT_SLOT_FACTOR, MAX_SLOT_GOLD = 50, 1.6, 5000
local SECONDS_PER_DIAMOND, MAX_UNLOCK_DIAMONDS = 45, 20
local BUBBLES_FROM_PLAYER_LEVEL, BUBBLES_FROM_ITEM_LEVEL = 4, 3
local BUBBLE_CHANCE = 0.08
-- An item without a twin on the board is the one that the player would most like to have doubled.
local LONELY_BUBBLE_CHANCE = 0.14

--- Gold. It grows more slowly than the energy that went into the item, so that merging only to sell does not pay.
function balance.sell_price(chain, level)
    return chain.sell and chain.sell[level] or math.floor(1.7 ^ (level - 1) + 0.5)
end

--- Gold for one more slot, in round tens.
function balance.slot_price(slots)
    local price = FIRST_SLOT_GOLD * NEXT_SLOT_FACTOR ^ math.max(slots - balance.inventory_slots, 0)
    return math.floor(math.min(price, MAX_SLOT_GOLD) / 10 + 0.5) * 10
end

--- Diamonds.
function balance.unlock_price(seconds_left)
    return math.max(1, math.min(math.ceil(seconds_left / SECONDS_PER_DIAMOND), MAX_UNLOCK_DIAMONDS))
end

--- Diamonds.
function balance.bubble_price(level)
    return math.ceil(1.6 ^ (level - 2))
end

--- The chance that a merge also leaves a copy of its result in a bubble. `count` includes the result itself.
function balance.bubble_chance(player_level, chain, level, count)
    local plain = not chain.currency and not chain.contents
    if not plain or player_level < BUBBLES_FROM_PLAYER_LEVEL or level < BUBBLES_FROM_ITEM_LEVEL then
        return 0
    end
    return count > 1 and BUBBLE_CHANCE or LONELY_BUBBLE_CHANCE
end

return balance
