local svg = require("kit.svg")
local palette = require("kit.palette")

return {
    photo_ring = svg.sprite(96, 96, {
        svg.circle(48, 48, 44.5, svg.stroke(palette.white, 6)),
        svg.circle(48, 48, 47, svg.stroke(palette.edge, 2)),
    }),
    trophy = { icon = "trophy", size = 96 },
    rate_us = { icon = "love-letter", size = 96 },
}
