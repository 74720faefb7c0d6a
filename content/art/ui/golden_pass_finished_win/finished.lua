-- The picture of the pass's end: the trophy among the rewards that were handed out.
local svg = require("kit.svg")

return {
    event_image = svg.sprite(580, 300, {
        svg.vertical("sky", { "#ffe7a3", "#fff7dc" }),
        svg.rect(0, 0, 580, 300, 24, "url(#sky)"),
        svg.radial("glow", { { 0, "#ffffff", 0.9 }, { 1, "#ffd45a", 0 } }),
        svg.circle(290, 150, 150, "url(#glow)"),
        svg.icon("trophy", 200, 40, 180),
        svg.icon("wrapped-gift", 60, 150, 110),
        svg.icon("gem-stone", 420, 170, 90),
        svg.icon("coin", 420, 60, 80),
    }),
}
