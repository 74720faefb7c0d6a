-- The sounds that every screen shares. They are all in C major pentatonic, so they agree with each other and the music.
return {
    pop = {
        volume = 0.45,
        { wave = "sine", from = 260, to = 1100, length = 0.09, attack = 0.006 },
    },
    whoosh = {
        volume = 0.25,
        { wave = "noise", from = 500, to = 2600, length = 0.32, attack = 0.14 },
    },
    window_open = {
        volume = 0.36,
        { instrument = "marimba", notes = "G4:0.06 D5:0.15" },
        { wave = "noise", from = 600, to = 2200, length = 0.16, attack = 0.07, volume = 0.12 },
    },
    window_close = {
        volume = 0.3,
        { instrument = "marimba", notes = "D5:0.06 G4:0.15" },
        { wave = "noise", from = 1800, to = 500, length = 0.16, attack = 0.04, volume = 0.12 },
    },
    coin = {
        volume = 0.36,
        reverb = 0.2,
        { instrument = "celesta", notes = "G6:0.06 C7:0.2" },
        { wave = "triangle", from = 2093, length = 0.22, at = 0.06, volume = 0.25 },
    },
    reward = {
        volume = 0.55,
        reverb = 0.5,
        { instrument = "harp", notes = "C4:0.045 E4 G4 C5 E5 G5 C6:0.5", sustain = 3 },
        { instrument = "celesta", notes = "E5+G5+C6:0.14 G5+C6+E6:0.6", at = 0.27 },
    },
    fanfare = {
        volume = 0.6,
        reverb = 0.5,
        tempo = 150,
        { instrument = "marimba", notes = "G4:1/3 C5 E5 G5:2/3 E5:1/3 E5+G5+C6:2" },
        { instrument = "glockenspiel", notes = "r:1 G5:2/3 E5:1/3 C6:2", volume = 0.45, pan = 0.3 },
        { instrument = "harp", notes = "C3+G3+E4:1 G3+D4+B4 C3+G3+C4+E4:2", volume = 0.8, pan = -0.3 },
    },
    error = {
        volume = 0.4,
        reverb = 0.1,
        { instrument = "marimba", notes = "E4:0.11 C4:0.2" },
        { wave = "triangle", from = 165, to = 125, length = 0.2, at = 0.11, volume = 0.4 },
    },
}
