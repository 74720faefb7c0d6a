-- Merge event 1, a picnic on a sunny meadow: what its board is made of and how it is played.
local layout = dofile("/game_events/_board_layout.lua")

local map, blockers = layout([[
    sh2:1   ic1:1   dk2:1   tz1:1   sh1:1   ic2:1   dk1:1
    tz2:1   sh1     .       .       .       ic1     sh3:1
    ic2:1   .       .       .       .       .       dk2:1
    .       .       .       .       .       .       .
    .       .       .       .       .       .       .
    .       .       .       .       .       .       .
    dk1:1   .       .       .       .       .       tz1:1
    sh3:1   dk1     .       .       .       tz1     ic3:1
    tz2:1   sh2:1   ic1:1   cn1:1   dk1:1   sh1:1   cn2:1
]])

return {
    main_screen = "event_merge1_ms",
    bubble_timeout_item = "cn1",
    chains = {
        { name = "sh", levels = 6, locale = "picnic_fruit" },
        { name = "ic", levels = 6, locale = "picnic_treats" },
        { name = "dk", levels = 5, locale = "picnic_drinks" },
        { name = "tz", levels = 6, locale = "picnic_games" },
        { name = "bg", levels = 4, locale = "picnic_bags" },
        { name = "cn", levels = 4, locale = "coins", currency = "Gold", values = { 2, 5, 12, 30 } },
        {
            name = "gf", levels = 3, locale = "picnic_gifts",
            contents = {
                { "sh1", "ic1", "cn1" },
                { "sh2", "ic2", "dk1", "cn1" },
                { "sh3", "ic3", "dk2", "tz2", "cn2" },
            },
        },
    },
    map = map,
    blockers = blockers,
    start = { "bg2", "bg1", "sh1", "sh1", "ic1", "dk1", "cn1" },
    emitters = {
        { key = "bg1", min = 2, max = 6, cool_down = 120, price = 1, drops = { "sh1", "ic1", "sh1", "dk1" } },
        { key = "bg2", min = 3, max = 8, cool_down = 100, price = 1, drops = { "sh1", "ic1", "dk1", "tz1", "sh2" } },
        {
            key = "bg3", min = 4, max = 10, cool_down = 90, price = 2,
            drops = { "sh2", "ic2", "dk1", "tz1", "ic1", "cn1" },
        },
        {
            key = "bg4", min = 5, max = 12, cool_down = 75, price = 2, sell = true,
            drops = { "sh2", "ic2", "dk2", "tz2", "cn1", "gf1" },
        },
    },
    ads_bubble_items = { "sh2", "ic2", "dk2", "tz2" },
    view_ports = { 2, 3, 3, 4 },
    tasks = {
        { "sh2", 10 }, { "ic2", 10 }, { "dk2", 15 }, { "sh3", 20 }, { "tz2", 15 },
        { "ic3", 20 }, { "bg2", 20 }, { "dk3", 25 }, { "sh3", 20 }, { "tz3", 25 },
        { "ic3", 20 }, { "sh4", 35 }, { "dk3", 25 }, { "gf2", 25 }, { "tz3", 25 },
        { "ic4", 35 }, { "bg3", 35 }, { "sh4", 35 }, { "dk4", 45 }, { "tz4", 45 },
        { "ic4", 35 }, { "sh5", 55 }, { "cn3", 30 }, { "tz4", 45 }, { "ic5", 55 },
        { "dk4", 45 }, { "sh5", 55 }, { "tz5", 65 }, { "ic6", 80 }, { "sh6", 90 },
    },
}
