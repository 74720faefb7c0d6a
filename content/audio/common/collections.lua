return {
    collection_completed = {
        volume = 0.6,
        reverb = 0.5,
        tempo = 160,
        { instrument = "marimba", notes = "C5:1/3 D5 E5 G5:1/2 A5 G5 E5+G5+C6:2" },
        { instrument = "celesta", notes = "r:2.5 C6:1/4 E6 G6 C7:1.5", volume = 0.6, pan = 0.3 },
        { instrument = "harp", notes = "C3+G3+E4:1 A3+E4+C5:1.5 C3+G3+C4+E4:2", volume = 0.8, pan = -0.3 },
    },
}
