-- The one-pack offer: a present on a burst of light, and the red seal that carries the discount.
local svg = require("kit.svg")
local palette = require("kit.palette")

return {
    present = { icon = "wrapped-gift", size = 220 },
    seal = svg.sprite(160, 160, {
        shadow = true,
        svg.vertical("seal", { palette.red.top, palette.red.bottom }),
        svg.path(svg.star(80, 76, 62, 16), { fill = "url(#seal)", stroke = palette.outline, stroke_width = 4 }),
        svg.circle(80, 80, 50, svg.stroke(palette.white, 3, 0.6)),
    }),
    rays = svg.sprite(360, 360, {
        svg.radial("rays", { { 0, "#fff6c8", 1 }, { 0.6, "#ffe08a", 0.55 }, { 1, "#ffe08a", 0 } }),
        svg.path(svg.star(180, 180, 60, 12), "url(#rays)"),
    }),
}
