-- The pass's track: its golden header, the key that counts the current item, and the crown of the paid track.
local svg = require("kit.svg")
local palette = require("kit.palette")

return {
    key = { icon = "key", size = 96 },
    crown = { icon = "crown", size = 64 },
    key_badge = svg.sprite(96, 96, {
        shadow = true,
        svg.vertical("badge", { palette.orange.top, palette.orange.bottom }),
        svg.circle(48, 48, 42, { fill = "url(#badge)", stroke = palette.outline, stroke_width = 4 }),
        svg.circle(48, 48, 32, svg.stroke(palette.white, 3, 0.6)),
    }),
    key_badge_off = svg.sprite(96, 96, {
        svg.vertical("badge", { palette.grey.top, palette.grey.bottom }),
        svg.circle(48, 48, 42, { fill = "url(#badge)", stroke = palette.grey.lip, stroke_width = 4 }),
    }),
    header = svg.sprite(660, 150, {
        border = { 40, 40, 40, 40 },
        svg.vertical("gold", { "#fff1b8", "#ffcf4d", "#f0a51d" }),
        svg.rect(4, 4, 652, 142, 34, { fill = "url(#gold)", stroke = palette.edge_deep, stroke_width = 5 }),
        svg.rect(18, 16, 624, 30, 15, { fill = palette.white, opacity = 0.35 }),
    }),
}
