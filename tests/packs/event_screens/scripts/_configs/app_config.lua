local function constant(value)
    return function() return value end
end

new_player_settings = { energy = 84, gold = 100 }
game_settings = { MaxEnergy = constant(100), EnergyFillTime = constant(180) }
extern_GetEventEnergyCapacity = constant(12)
extern_GetEventEnergyFillTime = constant(60)
