game_settings = { Title = "Merge", Size = 3, MaxEnergy = function() return 100 end }
