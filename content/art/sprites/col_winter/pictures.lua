return require("art.sprites._cards").pictures("col_winter")
