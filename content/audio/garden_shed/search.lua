-- The sounds of the shed's search, in C major pentatonic like the rest of the village.
return {
    found = {
        volume = 0.45,
        reverb = 0.3,
        { instrument = "celesta", notes = "E6:0.07 G6:0.07 C7:0.3" },
        { wave = "noise", from = 2200, to = 5200, length = 0.25, attack = 0.02, volume = 0.08 },
    },
    wrong = {
        volume = 0.3,
        { instrument = "marimba", notes = "D4:0.08 C4:0.18" },
    },
    penalty = {
        volume = 0.4,
        { instrument = "marimba", notes = "G3:0.12 E3:0.12 C3:0.4" },
        { wave = "noise", from = 400, to = 200, length = 0.5, attack = 0.05, volume = 0.15 },
    },
    hint = {
        volume = 0.4,
        reverb = 0.5,
        { instrument = "celesta", notes = "C6:0.08 D6 E6 G6 A6:0.4" },
    },
    key = {
        volume = 0.4,
        { instrument = "celesta", notes = "A6:0.06 E7:0.2" },
        { wave = "noise", from = 3000, to = 6000, length = 0.12, attack = 0.01, volume = 0.1 },
    },
    unlock = {
        volume = 0.45,
        { wave = "noise", from = 900, to = 300, length = 0.08, attack = 0.005 },
        { wave = "noise", from = 1400, to = 500, length = 0.1, attack = 0.005, at = 0.14 },
    },
    lid = {
        volume = 0.4,
        reverb = 0.2,
        { wave = "noise", from = 300, to = 120, length = 0.45, attack = 0.08, at = 0.2 },
        { instrument = "marimba", notes = "r:0.3 C5:0.1 G5:0.3" },
    },
}
