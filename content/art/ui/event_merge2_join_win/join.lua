-- The picture of the decor events' windows: a framed picture, some of its pieces already in place, and the star
-- that reveals the next one. Events 2 and 3 share it.
local svg = require("kit.svg")
local palette = require("kit.palette")

return {
    event2_intro_image = svg.sprite(580, 300, {
        svg.vertical("dusk", { "#ffb98a", "#ffe7c2" }),
        svg.rect(0, 0, 580, 300, 24, "url(#dusk)"),
        svg.rect(90, 30, 400, 240, 18, { fill = "#fff8e6", stroke = palette.edge, stroke_width = 8 }),
        svg.icon("house-with-garden", 120, 70, 130),
        svg.icon("snowman", 330, 110, 110),
        svg.rect(250, 60, 90, 90, 14, { fill = "#00000014", stroke = "#b9834a", stroke_width = 4,
            stroke_dasharray = "10 8" }),
        svg.element("g", {
            transform = "translate(245 55)",
            svg.path(svg.star(50, 50, 22, 5), { fill = "#ffd24a", stroke = palette.outline, stroke_width = 4 }),
        }),
    }),
}
