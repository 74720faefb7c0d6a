-- The pass on sale: a crown on a burst of golden light.
local svg = require("kit.svg")

return {
    crown_rays = svg.sprite(320, 320, {
        svg.radial("rays", { { 0, "#fff6c8", 1 }, { 0.6, "#ffd45a", 0.6 }, { 1, "#ffd45a", 0 } }),
        svg.path(svg.star(160, 160, 60, 14), "url(#rays)"),
        svg.icon("crown", 70, 70, 180),
    }),
}
