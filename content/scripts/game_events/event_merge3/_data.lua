-- Merge event 3, a winter in the valley: what its board is made of and how it is played.
return dofile("/game_events/_merge_event_data.lua") {
    number = 3,
    chains = {
        { name = "lf", levels = 7, locale = "winter_snow" },
        { name = "cr", levels = 6, locale = "winter_animals" },
        { name = "bk", levels = 6, locale = "winter_treats" },
        { name = "wm", levels = 5, locale = "winter_warmth" },
        { name = "hs", levels = 4, locale = "winter_cabins" },
    },
    roles = { "lf", "cr", "bk", "wm" },
    emitter = "hs",
    gift = { name = "pk", locale = "winter_parcels" },
    map = [[
    lf2:1   cr1:1   bk2:1   wm1:1   lf1:1   cr2:1   bk1:1
    wm2:1   lf1     .       .       .       cr1     lf3:1
    cr2:1   .       .       .       .       .       bk2:1
    lf1:1   .       .       .       .       .       wm1:1
    .       .       .       .       .       .       .
    .       .       .       .       .       .       .
    bk1:1   .       .       .       .       .       cr1:1
    lf3:1   bk1     .       .       .       wm1     cr3:1
    wm2:1   lf2:1   cr1:1   cn1:1   bk1:1   lf1:1   cn2:1
]],
    tasks = {
        { "lf2", 10 }, { "cr2", 10 }, { "bk2", 15 }, { "lf3", 20 }, { "wm2", 15 },
        { "cr3", 20 }, { "hs2", 20 }, { "bk3", 25 }, { "lf3", 20 }, { "wm3", 25 },
        { "cr3", 20 }, { "lf4", 35 }, { "bk3", 25 }, { "pk2", 25 }, { "wm3", 25 },
        { "cr4", 35 }, { "hs3", 35 }, { "lf4", 35 }, { "bk4", 45 }, { "wm4", 45 },
        { "cr4", 35 }, { "lf5", 55 }, { "cn3", 30 }, { "wm4", 45 }, { "cr5", 55 },
        { "bk4", 45 }, { "lf5", 55 }, { "bk5", 65 }, { "lf6", 70 }, { "cr6", 80 },
        { "wm5", 70 }, { "lf7", 100 },
    },
}
