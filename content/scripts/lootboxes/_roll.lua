-- Rolls the content of a chest. Each chest script keeps its Lua state from one roll to the next, so a roll leaves
-- nothing behind that a later one reads.
local Container = import("OrvelEngine.Container")
local Random = import("Platform.Random")

-- A card's chance, by its stars, among the cards that may drop.
local WEIGHT_BY_STARS = { 10, 7, 4, 2, 1 }
-- A card that the player lacks is this many times as likely as a duplicate, and as many times again for each card found
-- of its collection, so that what is begun gets finished.
local NEW_CARD_FACTOR = 3
-- Paid for each card that cannot be drawn, as before the first collection is unlocked.
local GOLD_FOR_MISSING_CARD = 15
-- Rolled in this order, so that the same dice give the same chest.
local REWARD_KEYS = { "energy", "event_energy", "gold", "diamonds", "spins", "stars", "inf_energy" }

local roll = {}

-- A whole number from a range { min, max }, both included.
local function between(range)
    return Random.Range(range[1], range[2] + 1)
end

-- The cards of the unlocked collections, in an order that is the same every time.
local function droppable_cards(with_restricted)
    local found, collections = Container.TryGet("Game.Collections.ICollectionsManager")
    local cards = {}
    for _, card in pairs(found and collections.CollectionItems or {}) do
        if card.Collection.Unlocked and (with_restricted or not card.Restricted) then
            cards[#cards + 1] = card
        end
    end
    table.sort(cards, function(first, second) return first.Name < second.Name end)
    return cards
end

local function candidates(with_restricted)
    local list = {}
    for index, card in ipairs(droppable_cards(with_restricted)) do
        local factor = card.Opened and 1 or NEW_CARD_FACTOR * (1 + card.Collection.Progress[1])
        list[index] = { card = card, stars = card.Stars, weight = WEIGHT_BY_STARS[card.Stars] * factor }
    end
    return list
end

-- Takes a card of at least `min_stars` out of the list; nil when there is none.
local function take(list, min_stars)
    local function weight(entry)
        return entry.stars >= min_stars and entry.weight or 0
    end

    local total = 0
    for _, entry in ipairs(list) do
        total = total + weight(entry)
    end
    local draw = total > 0 and Random.Range(0, total) or 0
    for index, entry in ipairs(list) do
        draw = draw - weight(entry)
        if draw < 0 then
            return table.remove(list, index).card
        end
    end
end

-- A recipe has:
--   cards       how many different cards
--   best_stars  the first card has at least this many stars, when such a card is unlocked
--   restricted  whether it may hold restricted cards
--   reward      a range { min, max } for any of the keys above
function roll.chest(recipe)
    local reward = {}
    for _, key in ipairs(REWARD_KEYS) do
        local range = recipe.reward and recipe.reward[key]
        reward[key] = range and between(range)
    end

    local list = candidates(recipe.restricted)
    local cards = {}
    for number = 1, recipe.cards or 0 do
        local card = number == 1 and take(list, recipe.best_stars or 1) or take(list, 1)
        if card then
            cards[#cards + 1] = card
        else
            reward.gold = (reward.gold or 0) + GOLD_FOR_MISSING_CARD
        end
    end

    return { Reward = next(reward) and reward, Cards = cards[1] and cards }
end

return roll
