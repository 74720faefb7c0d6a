return require("art.sprites._cards").icons("col_forest")
