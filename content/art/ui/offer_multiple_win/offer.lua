-- The three-pack offer: a seal for each pack's discount, and the stroke through a pack's former price.
local svg = require("kit.svg")
local palette = require("kit.palette")

return {
    seal = svg.sprite(120, 120, {
        shadow = true,
        svg.vertical("seal", { palette.red.top, palette.red.bottom }),
        svg.path(svg.star(60, 57, 47, 14), { fill = "url(#seal)", stroke = palette.outline, stroke_width = 3.5 }),
    }),
    strike = svg.sprite(160, 24, {
        svg.path("M 6 18 L 154 6", { fill = "none", stroke = palette.red.bottom, stroke_width = 5 }),
    }),
    chest = { icon = "wrapped-gift", size = 120 },
}
