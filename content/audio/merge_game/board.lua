-- The sounds of a merge board, in C major pentatonic like the rest. The most frequent are the shortest and softest.
return {
    board_item_click = {
        volume = 0.4,
        reverb = 0,
        { wave = "sine", from = 620, to = 380, length = 0.06, attack = 0.004 },
        { instrument = "marimba", notes = "G4:0.05", volume = 0.5 },
    },
    spawn_item = {
        volume = 0.36,
        reverb = 0.1,
        { wave = "sine", from = 300, to = 880, length = 0.1, attack = 0.008 },
        { wave = "noise", from = 900, to = 2400, length = 0.12, attack = 0.04, volume = 0.1 },
    },
    merge_items = {
        volume = 0.48,
        reverb = 0.25,
        { wave = "sine", from = 220, to = 660, length = 0.08, attack = 0.006, volume = 0.5 },
        { instrument = "marimba", notes = "C5:0.06 G5:0.06 C6:0.2", at = 0.03 },
    },
    create_task_item = {
        volume = 0.52,
        reverb = 0.4,
        { wave = "sine", from = 220, to = 660, length = 0.08, attack = 0.006, volume = 0.5 },
        { instrument = "marimba", notes = "C5:0.06 G5:0.06 C6:0.2", at = 0.03 },
        { instrument = "celesta", notes = "E6:0.08 G6:0.08 C7:0.35", at = 0.2, volume = 0.8 },
    },
    remove_item = {
        volume = 0.36,
        reverb = 0.15,
        { wave = "sine", from = 700, to = 220, length = 0.14, attack = 0.006 },
        { instrument = "celesta", notes = "E6:0.06 A6:0.18", at = 0.1, volume = 0.7 },
    },
    task_completed = {
        volume = 0.55,
        reverb = 0.45,
        { instrument = "harp", notes = "G4:0.05 C5 E5 G5:0.4", sustain = 3 },
        { instrument = "glockenspiel", notes = "G5:0.12 C6+E6:0.45", at = 0.15, volume = 0.55 },
    },
    level_completed = {
        volume = 0.62,
        reverb = 0.5,
        tempo = 160,
        { instrument = "marimba", notes = "C5:1/3 D5 E5 G5:1/2 E5 G5 A5 E5+G5+C6:2" },
        { instrument = "glockenspiel", notes = "r:1 G5:1 A5 C6+E6:2", volume = 0.45, pan = 0.3 },
        { instrument = "harp", notes = "C3+G3+E4:1 E3+C4+G4 A3+D4+A4 C3+G3+C4+E4:2", volume = 0.8, pan = -0.3 },
    },
    spawn_bubble = {
        volume = 0.34,
        reverb = 0.35,
        { wave = "sine", from = 330, to = 660, length = 0.1, attack = 0.02 },
        { wave = "sine", from = 440, to = 880, length = 0.1, attack = 0.02, at = 0.08 },
        { wave = "sine", from = 587, to = 1175, length = 0.14, attack = 0.02, at = 0.16 },
    },
    remove_bubble = {
        volume = 0.44,
        reverb = 0.3,
        { wave = "sine", from = 500, to = 1900, length = 0.05 },
        { wave = "noise", from = 3200, to = 1600, length = 0.05, volume = 0.2 },
        { instrument = "celesta", notes = "G6:0.25", at = 0.05, volume = 0.6 },
    },
    emitter_locked = {
        volume = 0.4,
        { instrument = "marimba", notes = "A4:0.11 G4 D4:0.3", at = 0.1 },
    },
    emitter_unlock = {
        volume = 0.7,
        reverb = 0.4,
        { instrument = "marimba", notes = "D4:0.08 G4 A4 D5:0.25" },
        { instrument = "celesta", notes = "G6:0.3", at = 0.24, volume = 0.6 },
    },
    inventory_item_put = {
        volume = 0.38,
        reverb = 0.1,
        { wave = "noise", from = 1800, to = 500, length = 0.12, attack = 0.04, volume = 0.3 },
        { instrument = "marimba", notes = "G4:0.07 C4:0.15", at = 0.05 },
    },
    inventory_item_take = {
        volume = 0.38,
        reverb = 0.1,
        { wave = "noise", from = 500, to = 1800, length = 0.12, attack = 0.04, volume = 0.3 },
        { instrument = "marimba", notes = "C4:0.07 G4:0.15", at = 0.05 },
    },
}
