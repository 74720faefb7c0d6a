-- What the three merge-event boards share in their data, made from each event's theme. An event's _data.lua calls it
-- with the theme and gives back what it makes, which _merge_board.lua and _board_resources.lua read:
--
--   number       the event's number, which names its main screen
--   chains       the event's own chains in their order, its emitters' chain among them; the coins and the gift box
--                are added after them
--   roles        the keys of its four plain chains, as the drops, the gifts, the start and the bubbles use them
--   emitter      the key of the emitters' chain; `selling_emitter` the level of the one that may be sold, if any
--   gift         name and locale of the gift box
--   map          the board as _board_layout.lua reads it
--   tasks        { key, points } in the order they are offered
local layout = dofile("/game_events/_board_layout.lua")

--- Each level of the emitters' chain: how many drops it holds, its recharge and its price, and what it drops, as
--- plain roles with their levels ("a1" is the first role at level 1), "coin" for the smallest coin and "gift".
local EMITTERS = {
    { min = 2, max = 6, cool_down = 120, price = 1, drops = { "a1", "b1", "a1", "c1" } },
    { min = 3, max = 8, cool_down = 100, price = 1, drops = { "a1", "b1", "c1", "d1", "a2" } },
    { min = 4, max = 10, cool_down = 90, price = 2, drops = { "a2", "b2", "c1", "d1", "b1", "coin" } },
    { min = 5, max = 12, cool_down = 75, price = 2, drops = { "a2", "b2", "c2", "d2", "coin", "gift" } },
}
local GIFTS = { { "a1", "b1", "coin" }, { "a2", "b2", "c1", "coin" }, { "a3", "b3", "c2", "d2", "coin2" } }
local START = { "e2", "e1", "a1", "a1", "b1", "c1", "coin" }
local ADS_BUBBLES = { "a2", "b2", "c2", "d2" }
local COINS = { name = "cn", levels = 4, locale = "coins", currency = "Gold", values = { 2, 5, 12, 30 } }

return function(theme)
    local names = { a = theme.roles[1], b = theme.roles[2], c = theme.roles[3], d = theme.roles[4], e = theme.emitter }
    local function key(role)
        if role == "coin" then
            return COINS.name .. 1
        elseif role == "coin2" then
            return COINS.name .. 2
        elseif role == "gift" then
            return theme.gift.name .. 1
        end
        return names[role:sub(1, 1)] .. role:sub(2)
    end
    local function keys(roles)
        local list = {}
        for i, role in ipairs(roles) do
            list[i] = key(role)
        end
        return list
    end

    local chains = {}
    for i, chain in ipairs(theme.chains) do
        chains[i] = chain
    end
    local contents = {}
    for i, gift in ipairs(GIFTS) do
        contents[i] = keys(gift)
    end
    chains[#chains + 1] = COINS
    chains[#chains + 1] = { name = theme.gift.name, levels = #GIFTS, locale = theme.gift.locale, contents = contents }

    local emitters = {}
    for level, emitter in ipairs(EMITTERS) do
        emitters[level] = {
            key = theme.emitter .. level, min = emitter.min, max = emitter.max, cool_down = emitter.cool_down,
            price = emitter.price, sell = level == theme.selling_emitter or nil, drops = keys(emitter.drops),
        }
    end

    local map, blockers = layout(theme.map)
    return {
        main_screen = ("event_merge%d_ms"):format(theme.number),
        bubble_timeout_item = key("coin"),
        chains = chains,
        map = map,
        blockers = blockers,
        start = keys(START),
        emitters = emitters,
        ads_bubble_items = keys(ADS_BUBBLES),
        view_ports = { 2, 3, 3, 4 },
        tasks = theme.tasks,
    }
end
