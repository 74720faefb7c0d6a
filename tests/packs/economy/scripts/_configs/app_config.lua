new_player_settings = { energy = 100, gold = 50 }

-- Tests assign these.
energy_cap = 100
fill_seconds = 180

game_settings = {
    MaxEnergy = function() return energy_cap end,
    EnergyFillTime = function() return fill_seconds end,
}

function extern_GetEventEnergyCapacity()
    return 12
end

function extern_GetEventEnergyFillTime()
    return 60
end
