return require("art.sprites._cards").pictures("col_forest")
