-- Merge event 2, a party on a seaside terrace: what its board is made of and how it is played.
return dofile("/game_events/_merge_event_data.lua") {
    number = 2,
    chains = {
        { name = "bl", levels = 6, locale = "fest_balloons" },
        { name = "ar", levels = 5, locale = "fest_art" },
        { name = "fw", levels = 6, locale = "fest_flowers" },
        { name = "sw", levels = 5, locale = "fest_sweets" },
        { name = "aw", levels = 4, locale = "fest_awards" },
    },
    roles = { "bl", "fw", "ar", "sw" },
    emitter = "aw",
    gift = { name = "gf", locale = "fest_gifts" },
    map = [[
    bl2:1   ar1:1   fw2:1   sw1:1   bl1:1   ar2:1   fw1:1
    sw2:1   bl1     .       .       .       fw1     bl3:1
    ar2:1   .       .       .       .       .       fw2:1
    .       .       .       .       .       .       .
    .       .       .       .       .       .       .
    .       .       .       .       .       .       .
    fw1:1   .       .       .       .       .       ar1:1
    bl3:1   fw1     .       .       .       sw1     ar3:1
    sw2:1   bl2:1   ar1:1   cn1:1   fw1:1   bl1:1   cn2:1
]],
    tasks = {
        { "bl2", 10 }, { "fw2", 10 }, { "ar2", 15 }, { "bl3", 20 }, { "sw2", 15 },
        { "fw3", 20 }, { "aw2", 20 }, { "ar3", 25 }, { "bl3", 20 }, { "sw3", 25 },
        { "fw3", 20 }, { "bl4", 35 }, { "ar3", 25 }, { "gf2", 25 }, { "sw3", 25 },
        { "fw4", 35 }, { "aw3", 35 }, { "bl4", 35 }, { "ar4", 45 }, { "sw4", 45 },
        { "fw4", 35 }, { "bl5", 55 }, { "cn3", 30 }, { "sw4", 45 }, { "fw5", 55 },
        { "ar4", 45 }, { "bl5", 55 }, { "ar5", 65 }, { "fw6", 80 }, { "bl6", 90 },
        { "sw5", 70 }, { "aw4", 60 }, { "bl6", 90 }, { "fw6", 80 }, { "ar5", 65 },
    },
}
