-- The opening of a chest.
return {
    -- The landing, then a rattle that swells until the lid gives way.
    land = {
        volume = 0.55,
        { wave = "sine", from = 170, to = 55, length = 0.2, attack = 0.004 },
        { wave = "noise", from = 700, to = 200, length = 0.12, attack = 0.004, volume = 0.3 },
        { instrument = "marimba", notes = "C3:0.4 G3:0.08 A3 C4 D4 E4", volume = 0.8 },
    },
    open = {
        volume = 0.55,
        reverb = 0.5,
        { wave = "sine", from = 220, to = 900, length = 0.09, attack = 0.005, volume = 0.6 },
        { instrument = "harp", notes = "G4:0.04 A4 C5 D5 E5 G5 A5 C6:0.5", sustain = 3 },
        { instrument = "glockenspiel", notes = "C6+G6:0.16 E6+C7:0.6", at = 0.24, volume = 0.5 },
    },
    flip = {
        volume = 0.3,
        { wave = "noise", from = 1500, to = 4200, length = 0.07, attack = 0.02, volume = 0.5 },
        { instrument = "marimba", notes = "G5:0.12" },
    },
    flip_new = {
        volume = 0.4,
        reverb = 0.35,
        { wave = "noise", from = 1500, to = 4200, length = 0.07, attack = 0.02, volume = 0.4 },
        { instrument = "celesta", notes = "E6:0.06 G6 C7:0.25" },
    },
}
