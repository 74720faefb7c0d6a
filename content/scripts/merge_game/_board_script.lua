-- What the script of every board shares, the main game's and each merge event's.
local BaseChainInfo = import("Game.MergeGames.Common.BaseChainInfo")
local ChainType = import("Game.MergeGames.Common.ChainType")
local CurrencyChainInfo = import("Game.MergeGames.Common.CurrencyChainInfo")
local CurrencyType = import("Game.CurrencyType")

local board_script = {}

--- The chain info of a chain as chains.lua describes it: a currency's where it names one, a box's where it has
--- `contents`, else an ordinary item's.
function board_script.chain_info(chain)
    if chain.currency then
        local currency = CurrencyType[chain.currency]
        return CurrencyChainInfo(chain.name, chain.levels, chain.locale, ChainType.Currency, currency)
    end
    return BaseChainInfo(chain.name, chain.levels, chain.locale, chain.contents and ChainType.Box or ChainType.Item)
end

--- Plays the particle effect of that `name` where the node of `component` is, over everything.
function board_script.play_effect(name, component)
    local position = component.Node.Position
    this.ParticlesGroup:PlayParticle(name, { position.x, position.y }, nil, "_topCamera")
end

return board_script
