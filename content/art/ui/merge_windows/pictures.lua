local svg = require("kit.svg")
local palette = require("kit.palette")

local PLUS = "M28 11V45M11 28H45"

return {
    resting = { icon = "hourglass-not-done", size = 160 },
    next_level = svg.sprite(30, 30, {
        svg.path("M10 7L21 15L10 23z", { fill = palette.edge, stroke = palette.edge, stroke_width = 5 }),
    }),
    new_slot = svg.sprite(56, 56, {
        svg.path(PLUS, svg.stroke(palette.green.ink, 18)),
        svg.path(PLUS, svg.stroke(palette.green.top, 12)),
    }),
}
