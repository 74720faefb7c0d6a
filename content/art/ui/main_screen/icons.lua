-- The signs of the main screen's tiles. Each lives here, so that the screen loads no other screen's art for it.
local svg = require("kit.svg")
local palette = require("kit.palette")

local function fanned_card(angle, color, icon)
    return svg.element("g", {
        transform = ("rotate(%d 64 150)"):format(angle),
        svg.rect(33, 18, 62, 86, 9, { fill = palette.cream, stroke = palette.outline, stroke_width = 2.5 }),
        svg.rect(39, 24, 50, 74, 5, color),
        icon and svg.icon(icon, 36, 32, 56) or "",
    })
end

return {
    photo_ring = svg.sprite(96, 96, {
        svg.circle(48, 48, 44.5, svg.stroke(palette.white, 6)),
        svg.circle(48, 48, 47, svg.stroke(palette.edge, 2)),
    }),
    trophy = { icon = "trophy", size = 96 },
    search = { icon = "magnifying-glass-tilted-left", size = 96 },
    rate_us = { icon = "love-letter", size = 96 },
    -- The sign of the collections.
    album = svg.sprite(128, 128, {
        shadow = true,
        fanned_card(-13, palette.red.top),
        fanned_card(13, palette.green.top),
        fanned_card(0, palette.blue.top, "sunflower"),
    }),
}
