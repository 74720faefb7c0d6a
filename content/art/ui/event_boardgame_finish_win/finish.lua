-- The picture of the board game's end: a trophy between the dice.
local svg = require("kit.svg")

return {
    finish_image = svg.sprite(580, 260, {
        svg.vertical("sky", { "#ffe7a3", "#fff7dc" }),
        svg.rect(0, 0, 580, 260, 24, "url(#sky)"),
        svg.radial("glow", { { 0, "#ffffff", 0.9 }, { 1, "#ffd45a", 0 } }),
        svg.circle(290, 130, 130, "url(#glow)"),
        svg.icon("trophy", 210, 30, 170),
        svg.icon("game-die", 60, 120, 100),
        svg.icon("game-die", 420, 120, 100),
    }),
}
