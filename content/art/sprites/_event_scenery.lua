-- The backdrops of the merge events' screens and boards: a sky over rolling hills, in each event's colours, with a
-- few things of its theme standing about. Each function returns SVG text of the screen's size.
local svg = require("kit.svg")
local scenery = require("art.sprites.areas._scenery")

local events = {}

local W, H = scenery.WIDTH, scenery.HEIGHT

--- `theme` has `sky` (top and bottom), `hills` (back to front), `sun` and `things` ({ icon, x, y, size }).
function events.backdrop(theme)
    local parts = {
        scenery.sky(H, theme.sky),
        theme.sun and scenery.sun(theme.sun[1], theme.sun[2], 220) or "",
        scenery.cloud(150, 230, 1.1, "#ffffff"),
        scenery.cloud(600, 360, 0.8, "#ffffff"),
    }
    for index, color in ipairs(theme.hills) do
        local top = 760 + index * 150
        parts[#parts + 1] = svg.path(
            ("M0 %d C 200 %d, 420 %d, 810 %d L810 1440 L0 1440 Z"):format(top, top - 110, top + 90, top - 40),
            { fill = color })
    end
    for _, thing in ipairs(theme.things) do
        parts[#parts + 1] = scenery.standing(thing[1], thing[2], thing[3], thing[4])
    end
    return table.concat(parts)
end

--- The three forms of one event's backdrop: for its main screen, blurred behind the bank, and paler behind its board.
function events.backs(theme)
    local picture = events.backdrop(theme)
    return {
        main_screen = svg.sprite(W, H, { picture, scale = 0.8 }),
        main_screen_blur = svg.sprite(W, H, { picture, blur = 14, scale = 0.5 }),
        game_scene = svg.sprite(W, H, {
            picture .. svg.rect(0, 0, W, H, 0, { fill = "#fff8e6", opacity = 0.35 }),
            blur = 4,
            scale = 0.6,
        }),
    }
end

events.PICNIC = {
    sky = { "#7fd0ff", "#d6f1ff" },
    hills = { "#a6dd6a", "#8acd4c", "#6cb838" },
    sun = { 640, 200 },
    things = {
        { "tent", 150, 980, 170 }, { "deciduous-tree", 640, 930, 210 }, { "balloon", 560, 620, 90 },
        { "kite", 230, 520, 110 }, { "teddy-bear", 400, 1180, 120 }, { "cherry-blossom", 90, 1240, 150 },
    },
}

events.TERRACE = {
    sky = { "#ffb98a", "#ffe7c2" },
    hills = { "#d8c08a", "#c4a86c", "#a98b52" },
    sun = { 180, 260 },
    things = {
        { "house-with-garden", 600, 960, 220 }, { "ferris-wheel", 170, 900, 200 }, { "sailboat", 420, 700, 90 },
        { "rose", 120, 1220, 110 }, { "potted-plant", 700, 1250, 110 },
    },
}

events.WINTER = {
    sky = { "#8fb6f0", "#e6f0ff" },
    hills = { "#f4f8ff", "#e3ecfb", "#cddcf3" },
    sun = { 620, 240 },
    things = {
        { "hut", 180, 960, 190 }, { "evergreen-tree", 620, 930, 220 }, { "snowman", 710, 1240, 130 },
        { "christmas-tree", 90, 1230, 150 }, { "snowflake", 300, 480, 70 }, { "snowflake", 560, 560, 50 },
    },
}

return events
