-- The levels of the main game. The board is kept from one to the next, so only the first has a map.
-- tests/play/level_balance.lua works out what each costs, and checks that none is a wall.
local LootBoxType = import("Game.Types.LootBoxes.LootBoxType")

-- Kinds of emitter. `drops` are the levels of its items, in turn. It holds `stock` items and regains one every
-- `seconds`; once emptied, it rests until it has `refill` of them.
local FIRST = { drops = { 1 }, stock = 40, refill = 10, seconds = 2 }
local GARDEN = { drops = { 1, 1, 1, 2 }, stock = 24, refill = 10, seconds = 3 }
local BAKERY = { drops = { 1, 1, 2 }, stock = 24, refill = 12, seconds = 5 }
local HARBOUR = { drops = { 1, 2, 1, 1, 2, 1, 1, 3 }, stock = 24, refill = 16, seconds = 6 }

-- `chains` has a word for each emitter, from left to right. "fl+fr" is one that drops both in turn.
local function emitters(kind, chains)
    local list = {}
    for word in chains:gmatch("%S+") do
        local drops = {}
        for _, level in ipairs(kind.drops) do
            for chain in word:gmatch("%a+") do
                drops[#drops + 1] = chain .. level
            end
        end
        list[#list + 1] = { table.concat(drops, " "), kind.refill, kind.stock, kind.seconds }
    end
    return list
end

-- A reward may name each of its `mg_items` only once.
local function level(tasks, kind, chains, reward)
    return { Tasks = tasks, Emitters = emitters(kind, chains), Reward = reward }
end

local SMALL_CHEST = { [LootBoxType.Cards2] = 1 }
local MEDIUM_CHEST = { [LootBoxType.Cards4] = 1 }
local LARGE_CHEST = { [LootBoxType.Cards6] = 1 }

local levels = {
    -- The Garden: flowers, then tools (3), coins (4), presents (6), fruit (6), poultry (8) and a resting emitter (10).
    level("fl2 fl3", FIRST, "fl", { gold = 20, energy = 5 }),
    level("fl3 fl4", FIRST, "fl", { gold = 25, energy = 10 }),
    level("tl2 tl3 fl4", FIRST, "fl tl", { gold = 30, energy = 10, mg_items = { "coin1", "coin2" } }),
    level("tl3 fl4 tl4", GARDEN, "fl tl", { gold = 35, energy = 10, lootbox = SMALL_CHEST }),
    level("tl3 tl4 fl5", GARDEN, "fl tl", { gold = 40, energy = 15, mg_items = { "gift1" } }),
    level("fr3 fl4 tl4 fr4", GARDEN, "fl tl fr", { gold = 45, energy = 20, lootbox = SMALL_CHEST }),
    level("fl4 tl4 fr5", GARDEN, "fl tl fr", { gold = 50, energy = 20, mg_items = { "gcr1" } }),
    level("eg3 fr4 eg4 fl5", GARDEN, "fl tl fr eg", { gold = 55, energy = 20, lootbox = SMALL_CHEST }),
    level("fr4 eg5 tl5", GARDEN, "fl tl fr eg", { gold = 60, energy = 20, mg_items = { "gift1" } }),
    level("eg4 fr4 fl6", GARDEN, "fl tl fr eg", { diamonds = 5, energy = 30, lootbox = MEDIUM_CHEST }),

    -- The Bakery: bread, then sweets (13), drinks (16) and an emitter of two chains (18).
    level("br3 br4 fr4 eg5", BAKERY, "br tl fr eg", { gold = 65, energy = 20, mg_items = { "en3" } }),
    level("br3 eg4 br5 tl5", BAKERY, "br tl fr eg", { gold = 70, energy = 20, lootbox = SMALL_CHEST }),
    level("sw3 sw4 br5 fr5", BAKERY, "br sw fr eg", { gold = 75, energy = 20, mg_items = { "gift1" } }),
    level("br4 fr4 sw5 eg5", BAKERY, "br sw fr eg", { gold = 80, energy = 20, lootbox = SMALL_CHEST }),
    level("eg3 sw4 fr4 br6", BAKERY, "br sw fr eg", { gold = 85, energy = 20, lootbox = MEDIUM_CHEST }),
    level("dr3 dr4 fl4 sw5 br5", BAKERY, "br sw dr fl", { gold = 90, energy = 20, mg_items = { "bcr1" } }),
    level("br4 dr5 fl5 sw5", BAKERY, "br sw dr fl", { gold = 95, energy = 20, lootbox = SMALL_CHEST }),
    level("dr4 fl4 fr4 sw6", BAKERY, "br sw dr fl+fr", { gold = 100, energy = 20, mg_items = { "gift2" } }),
    level("dr5 br5 tl6", BAKERY, "br sw dr tl", { gold = 105, energy = 20, lootbox = SMALL_CHEST }),
    level("dr4 sw7", BAKERY, "br sw dr tl", { diamonds = 10, energy = 35, lootbox = LARGE_CHEST }),

    -- The Harbour: sea life, then boats (23) and treasures (26).
    level("fi4 tl4 fi5 br5 dr5", HARBOUR, "fi br dr tl", { gold = 110, energy = 25, mg_items = { "gem2" } }),
    level("br4 tl5 dr5 fi6", HARBOUR, "fi br dr tl", { gold = 115, energy = 25, lootbox = MEDIUM_CHEST }),
    level("bo4 bo5 fi5 tl6", HARBOUR, "fi bo dr tl", { gold = 120, energy = 25, mg_items = { "gift2" } }),
    level("bo5 fi6 dr6", HARBOUR, "fi bo dr tl", { gold = 125, energy = 25, lootbox = SMALL_CHEST }),
    level("sw4 fi5 tl6 bo6", HARBOUR, "fi bo sw tl", { gold = 130, energy = 25, lootbox = MEDIUM_CHEST }),
    level("tr4 tr5 bo5 sw5 fi6", HARBOUR, "fi bo tr sw", { gold = 135, energy = 25, mg_items = { "hcr1" } }),
    level("bo5 fi5 tr6 fr6", HARBOUR, "fi bo tr fr", { gold = 140, energy = 25, lootbox = MEDIUM_CHEST }),
    level("br4 tr5 bo5 fi7", HARBOUR, "fi bo tr br", { gold = 145, energy = 25, mg_items = { "gift3" } }),
    level("eg5 fr5 bo5 tr7", HARBOUR, "fi bo tr eg+fr", { gold = 150, energy = 25, lootbox = MEDIUM_CHEST }),
    level("fi5 tr5 bo6 fl7", HARBOUR, "fi bo tr fl", { diamonds = 25, gold = 300, lootbox = LARGE_CHEST }),
}

levels[1].Map = dofile("start_board.lua").map

return levels
