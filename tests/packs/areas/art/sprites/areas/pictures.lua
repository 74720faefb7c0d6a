return require("art.sprites._plain")(9)
