return { name = "Meadow" }
