-- Works out the energy that each level costs a player who wastes none and owns nothing yet, and checks the curve.
-- With the argument "table" it prints the figures.
local load_script = require("content").load_script

local levels = load_script("merge_game/levels.lua")
local chains = load_script("merge_game/chains.lua")
local balance = load_script("merge_game/balance.lua")
local start_board = load_script("merge_game/start_board.lua")
local _, economy = load_script("_configs/economy.lua")
local _, balance_info = load_script("merge_game/_balance_info.lua")

local OPENING_LEVELS = 5
local MAX_STEP = 12
local MAX_REST_SECONDS = 120

local chain_named = {}
for _, chain in ipairs(chains) do
    chain_named[chain.name] = chain
end

local function parse(item_key)
    local name, level = item_key:match("^(%a+)(%d+)$")
    local chain = assert(chain_named[name], item_key .. " is of no chain")
    assert(tonumber(level) <= chain.levels, item_key .. " is beyond its chain")
    return chain, tonumber(level)
end

-- Taps the emitter until it has given all that it can towards `wanted`, a set of counts by key. Gives the taps.
local function serve(emitter, wanted)
    local drops, held = {}, {}
    for drop in emitter[1]:gmatch("%S+") do
        drops[#drops + 1] = drop
    end

    local function is_needed(drop)
        local chain, level = parse(drop)
        for higher = level, chain.levels do
            if (wanted[chain.name .. higher] or 0) > 0 then
                return true
            end
        end
    end

    local function take(chain, level)
        local item = chain.name .. level
        if (wanted[item] or 0) > 0 then
            wanted[item] = wanted[item] - 1
        elseif held[item] then
            held[item] = nil
            take(chain, level + 1)
        else
            held[item] = true
        end
    end

    local function has_work()
        for _, drop in ipairs(drops) do
            if is_needed(drop) then
                return true
            end
        end
    end

    local taps = 0
    while has_work() do
        take(parse(drops[taps % #drops + 1]))
        taps = taps + 1
    end
    return taps
end

assert(balance_info.MergeGameLevelsCount == #levels)

local first_dropped = {}
local opening_cost, previous_cost = 0, 0
for number, level in ipairs(levels) do
    local function check(condition, problem)
        assert(condition, ("level %d %s"):format(number, problem))
    end

    local wanted = {}
    for task in level.Tasks:gmatch("%S+") do
        parse(task)
        wanted[task] = (wanted[task] or 0) + 1
    end

    local cost, rests = 0, 0
    for _, emitter in ipairs(level.Emitters) do
        local refill, stock, seconds = table.unpack(emitter, 2)
        local taps = serve(emitter, wanted)
        cost = cost + taps * balance.drop_energy
        rests = rests + math.max(0, math.ceil((taps - stock) / refill))
        check(refill * seconds <= MAX_REST_SECONDS, "has an emitter that rests too long")
        for name in emitter[1]:gmatch("%a+") do
            first_dropped[name] = first_dropped[name] or number
        end
    end
    if args[1] == "table" then
        print(("level %2d: costs %3d energy, gives back %2d, %d rests"):format(number, cost, level.Reward.energy or 0,
            rests))
    end

    for task, count in pairs(wanted) do
        check(count == 0, "has no emitter that leads to " .. task)
    end
    check(cost <= economy.game_settings.MaxEnergy(), "costs more than a full bar")
    check(cost <= previous_cost + MAX_STEP, "is much dearer than the one before")
    check(number == 1 or not level.Map, "would overwrite the player's board")
    if number <= OPENING_LEVELS then
        opening_cost = opening_cost + cost
        check(rests == 0 and opening_cost <= economy.new_player_settings.energy, "makes a new player wait")
    end
    for _, item in ipairs(level.Reward.mg_items or {}) do
        parse(item)
    end
    previous_cost = cost
end

-- What a crate holds is stuck in a web until it meets its twin, so its chain must have come into play by then.
for item, level in start_board.blockers:gmatch("(%w+)%.(%d+)%.") do
    local chain, item_level = parse(item)
    assert(first_dropped[chain.name] and item_level < chain.levels, item .. " can never be freed")
    assert(level == "1" or first_dropped[chain.name] <= tonumber(level), item .. " is unpacked before its chain")
end

for _, chain in ipairs(chains) do
    for level = 1, chain.levels do
        assert(not chain.currency or chain.values[level] > 2 * (chain.values[level - 1] or 0), chain.name)
        for _, item in ipairs(chain.contents and chain.contents[level] or {}) do
            parse(item)
        end
    end
end
