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

-- Rewarded videos: an emptied emitter that a video refills, a present in a bubble beside a merge, and cheap bubbles.
local EMITTER_VIDEO_ITEMS = 8
local VIDEO_BUBBLES_FROM_PLAYER_LEVEL, VIDEO_BUBBLE_CHANCE = 5, 0.03
local VIDEO_BUBBLE_ITEMS = { "gift1", "en2", "coin2" }
local MAX_VIDEO_BUBBLE_PRICE = 4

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

--- Items that one video puts back into an emptied emitter.
function balance.emitter_video_items()
    return EMITTER_VIDEO_ITEMS
end

--- The item of a bubble that only a video opens, which now and then comes beside a merge; nil for none.
--- `random` gives a number in [0, 1); it is asked only from that level on.
function balance.video_bubble_item(player_level, random)
    if player_level < VIDEO_BUBBLES_FROM_PLAYER_LEVEL or random() >= VIDEO_BUBBLE_CHANCE then
        return nil
    end
    return VIDEO_BUBBLE_ITEMS[math.min(#VIDEO_BUBBLE_ITEMS, math.floor(random() * #VIDEO_BUBBLE_ITEMS) + 1)]
end

--- Whether a bubble of that price in diamonds may be opened by a video instead.
function balance.bubble_opens_by_video(price)
    return price <= MAX_VIDEO_BUBBLE_PRICE
end

return balance
