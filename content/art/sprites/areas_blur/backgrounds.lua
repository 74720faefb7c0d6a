return require("art.sprites.areas._paintings").whole { blur = 14, scale = 0.125 }
