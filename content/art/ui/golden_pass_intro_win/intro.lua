-- The picture of the pass's intro: a golden ticket, its key and the rewards at the end of the track.
local svg = require("kit.svg")

return {
    event_image = svg.sprite(580, 300, {
        svg.vertical("sky", { "#ffe7a3", "#fff7dc" }),
        svg.rect(0, 0, 580, 300, 24, "url(#sky)"),
        svg.radial("glow", { { 0, "#ffffff", 0.9 }, { 1, "#ffd45a", 0 } }),
        svg.circle(290, 150, 150, "url(#glow)"),
        svg.icon("admission-tickets", 180, 40, 220),
        svg.icon("key", 60, 150, 110),
        svg.icon("crown", 400, 40, 110),
        svg.icon("wrapped-gift", 420, 160, 100),
    }),
}
