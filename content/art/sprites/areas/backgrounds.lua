return require("art.sprites.areas._paintings").whole {}
