-- What a new player starts with, and how energy refills. Loaded by app_config.lua.
local Constants = import("Game.Constants")
local Container = import("OrvelEngine.Container")
local DataAccess = import("OrvelEngine.DataAccess")

local MAX_ENERGY = 100
local ENERGY_FILL_SECONDS = 120
local MAX_EVENT_ENERGY = 50
local EVENT_ENERGY_FILL_SECONDS = 180

-- By currency key, and read only for a currency that has no stored balance yet.
new_player_settings = setmetatable({
    energy = MAX_ENERGY,
    event_energy = MAX_EVENT_ENERGY,
    gold = 100,
}, {
    -- Asked late, because the remote configuration is fetched after this script has run.
    __index = function(_, key)
        if key == "diamonds" then
            return Container.Get("Game.IGameRemoteConfig"):GetIntValue(Constants.RemoteConfigInitialDiamondsKey)
        end
    end,
})

game_settings = {}

-- The cap is a 32-bit count.
local MOST_ENERGY = 0x7fffffff

--- The golden pass, once bought, raises the cap until its run ends. Before a save is open nothing is bought. Its
--- bonus only ever raises the cap, and one too large for the count gives the most that it holds.
function game_settings.MaxEnergy()
    local data = DataAccess.Instance
    local bonus = data and data:GlobalValueGet("gp_add_energy", 0) or 0
    return math.min(MAX_ENERGY + math.max(bonus, 0), MOST_ENERGY)
end

function game_settings.EnergyFillTime()
    return ENERGY_FILL_SECONDS
end

function extern_GetEventEnergyCapacity()
    return MAX_EVENT_ENERGY
end

function extern_GetEventEnergyFillTime()
    return EVENT_ENERGY_FILL_SECONDS
end
