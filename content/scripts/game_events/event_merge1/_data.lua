-- Merge event 1, a picnic on a sunny meadow: what its board is made of and how it is played.
return dofile("/game_events/_merge_event_data.lua") {
    number = 1,
    chains = {
        { name = "sh", levels = 6, locale = "picnic_fruit" },
        { name = "ic", levels = 6, locale = "picnic_treats" },
        { name = "dk", levels = 5, locale = "picnic_drinks" },
        { name = "tz", levels = 6, locale = "picnic_games" },
        { name = "bg", levels = 4, locale = "picnic_bags" },
    },
    roles = { "sh", "ic", "dk", "tz" },
    emitter = "bg",
    selling_emitter = 4,
    gift = { name = "gf", locale = "picnic_gifts" },
    map = [[
    sh2:1   ic1:1   dk2:1   tz1:1   sh1:1   ic2:1   dk1:1
    tz2:1   sh1     .       .       .       ic1     sh3:1
    ic2:1   .       .       .       .       .       dk2:1
    .       .       .       .       .       .       .
    .       .       .       .       .       .       .
    .       .       .       .       .       .       .
    dk1:1   .       .       .       .       .       tz1:1
    sh3:1   dk1     .       .       .       tz1     ic3:1
    tz2:1   sh2:1   ic1:1   cn1:1   dk1:1   sh1:1   cn2:1
]],
    tasks = {
        { "sh2", 10 }, { "ic2", 10 }, { "dk2", 15 }, { "sh3", 20 }, { "tz2", 15 },
        { "ic3", 20 }, { "bg2", 20 }, { "dk3", 25 }, { "sh3", 20 }, { "tz3", 25 },
        { "ic3", 20 }, { "sh4", 35 }, { "dk3", 25 }, { "gf2", 25 }, { "tz3", 25 },
        { "ic4", 35 }, { "bg3", 35 }, { "sh4", 35 }, { "dk4", 45 }, { "tz4", 45 },
        { "ic4", 35 }, { "sh5", 55 }, { "cn3", 30 }, { "tz4", 45 }, { "ic5", 55 },
        { "dk4", 45 }, { "sh5", 55 }, { "tz5", 65 }, { "ic6", 80 }, { "sh6", 90 },
    },
}
