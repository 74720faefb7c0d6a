-- The merge item shop's rules. The shop (`this`) loads this script for each call and keeps nothing of it. It offers six
-- items from the chains that the player's levels have brought so far, favouring those that the open tasks ask for,
-- and renews them at the times of the day below.
local BaseChainInfo = import("Game.MergeGames.Common.BaseChainInfo")
local ChainType = import("Game.MergeGames.Common.ChainType")
local CurrencyChainInfo = import("Game.MergeGames.Common.CurrencyChainInfo")
local CurrencyType = import("Game.CurrencyType")
local MergeGameContent = import("Game.Bank.ProductGroups.MergeGameContent")
local Random = import("Platform.Random")

local chains = dofile("chains.lua")
local levels = dofile("levels.lua")

local OFFERS = 6
-- The shop opens at level 4.
local SHOWN_AFTER_LEVEL = 3
local REFRESH_DIAMONDS = 10
-- Seconds after local midnight, ascending; the last is midnight, so a timer always starts.
local REFRESH_TIMES = { 6 * 3600, 12 * 3600, 18 * 3600, 86400 }

local chain_named = {}
for _, chain in ipairs(chains) do
    chain_named[chain.name] = chain
end

function extern_FetchShopSettitngs()
    this.ReloadPriceDiamonds = REFRESH_DIAMONDS
    this.ItemShopIsShownAfterLevel = SHOWN_AFTER_LEVEL
    for _, seconds in ipairs(REFRESH_TIMES) do
        this:AddReloadTimerValue(seconds)
    end
end

-- The chains that the shop's item pages and information window need.
function extern_FetchSettitngs(settings)
    settings.LevelsCount = #levels
    for _, chain in ipairs(chains) do
        local info
        if chain.currency then
            info = CurrencyChainInfo(chain.name, chain.levels, chain.locale, ChainType.Currency,
                CurrencyType[chain.currency])
        else
            local kind = chain.contents and ChainType.Box or ChainType.Item
            info = BaseChainInfo(chain.name, chain.levels, chain.locale, kind)
        end
        settings.ChainsInfo:Add(chain.name, info)
    end
end

-- The item chains that the emitters of the levels reached so far drop.
local function unlocked_chains(level)
    local seen, list = {}, {}
    for index = 1, math.min(level, #levels) do
        for _, emitter in ipairs(levels[index].Emitters) do
            for name in emitter[1]:gmatch("%a+") do
                if not seen[name] and chain_named[name] then
                    seen[name] = true
                    list[#list + 1] = name
                end
            end
        end
    end
    return list
end

-- Higher levels cost more and come fewer at a time; the dearest are sold for diamonds.
local function offer(chain, level)
    if level >= 4 then
        return MergeGameContent(chain, level, 4 * level, CurrencyType.Diamonds, 1)
    end
    return MergeGameContent(chain, level, 25 * level * level, CurrencyType.Gold, 4 - level)
end

function extern_GetShopItems(player_level, task_keys, offers)
    local unlocked = unlocked_chains(player_level)
    local is_unlocked = {}
    for _, name in ipairs(unlocked) do
        is_unlocked[name] = true
    end
    local taken = {}
    local function add(chain, level)
        local key = chain .. level
        if offers.Count < OFFERS and not taken[key] and level >= 1 and level <= chain_named[chain].levels then
            taken[key] = true
            offers:Add(offer(chain, level))
        end
    end
    -- One step below what a task wants, so that a merge finishes it.
    for _, key in ipairs(task_keys) do
        local chain, level = key:match("^(%a+)(%d+)$")
        if chain and is_unlocked[chain] then
            add(chain, math.max(1, tonumber(level) - 1))
        end
    end
    local tries = 0
    while offers.Count < OFFERS and #unlocked > 0 and tries < 100 do
        tries = tries + 1
        local chain = unlocked[Random.Range(1, #unlocked + 1)]
        add(chain, Random.Range(1, math.min(5, chain_named[chain].levels) + 1))
    end
end
