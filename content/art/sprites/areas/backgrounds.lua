-- A little below full density: at full, decoding one of these would be the peak of the game's memory.
return require("art.sprites.areas._paintings").whole { scale = 0.8 }
