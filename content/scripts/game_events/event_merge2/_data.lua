-- Merge event 2, a party on a seaside terrace: what its board is made of and how it is played.
local layout = dofile("/game_events/_board_layout.lua")

local map, blockers = layout([[
    bl2:1   ar1:1   fw2:1   sw1:1   bl1:1   ar2:1   fw1:1
    sw2:1   bl1     .       .       .       fw1     bl3:1
    ar2:1   .       .       .       .       .       fw2:1
    .       .       .       .       .       .       .
    .       .       .       .       .       .       .
    .       .       .       .       .       .       .
    fw1:1   .       .       .       .       .       ar1:1
    bl3:1   fw1     .       .       .       sw1     ar3:1
    sw2:1   bl2:1   ar1:1   cn1:1   fw1:1   bl1:1   cn2:1
]])

return {
    main_screen = "event_merge2_ms",
    bubble_timeout_item = "cn1",
    chains = {
        { name = "bl", levels = 6, locale = "fest_balloons" },
        { name = "ar", levels = 5, locale = "fest_art" },
        { name = "fw", levels = 6, locale = "fest_flowers" },
        { name = "sw", levels = 5, locale = "fest_sweets" },
        { name = "aw", levels = 4, locale = "fest_awards" },
        { name = "cn", levels = 4, locale = "coins", currency = "Gold", values = { 2, 5, 12, 30 } },
        {
            name = "gf", levels = 3, locale = "fest_gifts",
            contents = {
                { "bl1", "fw1", "cn1" },
                { "bl2", "fw2", "ar1", "cn1" },
                { "bl3", "fw3", "ar2", "sw2", "cn2" },
            },
        },
    },
    map = map,
    blockers = blockers,
    start = { "aw2", "aw1", "bl1", "bl1", "fw1", "ar1", "cn1" },
    emitters = {
        { key = "aw1", min = 2, max = 6, cool_down = 120, price = 1, drops = { "bl1", "fw1", "bl1", "ar1" } },
        { key = "aw2", min = 3, max = 8, cool_down = 100, price = 1, drops = { "bl1", "fw1", "ar1", "sw1", "bl2" } },
        {
            key = "aw3", min = 4, max = 10, cool_down = 90, price = 2,
            drops = { "bl2", "fw2", "ar1", "sw1", "fw1", "cn1" },
        },
        {
            key = "aw4", min = 5, max = 12, cool_down = 75, price = 2,
            drops = { "bl2", "fw2", "ar2", "sw2", "cn1", "gf1" },
        },
    },
    ads_bubble_items = { "bl2", "fw2", "ar2", "sw2" },
    view_ports = { 2, 3, 3, 4 },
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
