-- Merge event 3, a winter in the valley: what its board is made of and how it is played.
local layout = dofile("/game_events/_board_layout.lua")

local map, blockers = layout([[
    lf2:1   cr1:1   bk2:1   wm1:1   lf1:1   cr2:1   bk1:1
    wm2:1   lf1     .       .       .       cr1     lf3:1
    cr2:1   .       .       .       .       .       bk2:1
    lf1:1   .       .       .       .       .       wm1:1
    .       .       .       .       .       .       .
    .       .       .       .       .       .       .
    bk1:1   .       .       .       .       .       cr1:1
    lf3:1   bk1     .       .       .       wm1     cr3:1
    wm2:1   lf2:1   cr1:1   cn1:1   bk1:1   lf1:1   cn2:1
]])

return {
    main_screen = "event_merge3_ms",
    bubble_timeout_item = "cn1",
    chains = {
        { name = "lf", levels = 7, locale = "winter_snow" },
        { name = "cr", levels = 6, locale = "winter_animals" },
        { name = "bk", levels = 6, locale = "winter_treats" },
        { name = "wm", levels = 5, locale = "winter_warmth" },
        { name = "hs", levels = 4, locale = "winter_cabins" },
        { name = "cn", levels = 4, locale = "coins", currency = "Gold", values = { 2, 5, 12, 30 } },
        {
            name = "pk", levels = 3, locale = "winter_parcels",
            contents = {
                { "lf1", "cr1", "cn1" },
                { "lf2", "cr2", "bk1", "cn1" },
                { "lf3", "cr3", "bk2", "wm2", "cn2" },
            },
        },
    },
    map = map,
    blockers = blockers,
    start = { "hs2", "hs1", "lf1", "lf1", "cr1", "bk1", "cn1" },
    emitters = {
        { key = "hs1", min = 2, max = 6, cool_down = 120, price = 1, drops = { "lf1", "cr1", "lf1", "bk1" } },
        { key = "hs2", min = 3, max = 8, cool_down = 100, price = 1, drops = { "lf1", "cr1", "bk1", "wm1", "lf2" } },
        {
            key = "hs3", min = 4, max = 10, cool_down = 90, price = 2,
            drops = { "lf2", "cr2", "bk1", "wm1", "cr1", "cn1" },
        },
        {
            key = "hs4", min = 5, max = 12, cool_down = 75, price = 2,
            drops = { "lf2", "cr2", "bk2", "wm2", "cn1", "pk1" },
        },
    },
    ads_bubble_items = { "lf2", "cr2", "bk2", "wm2" },
    view_ports = { 2, 3, 3, 4 },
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
