-- The picture of the merge tournament's join window: a podium under a crown, with the gift boxes of its waypoints.
local picture = require("art.ui._event_picture")
local svg = require("kit.svg")

return {
    tournament_intro_image = picture.sprite(300, {
        picture.sky(300, { "#ffd08a", "#fff1d6" }),
        picture.glow(130, 140, "#ffb347"),
        svg.rect(200, 190, 60, 90, 8, { fill = "#a0a8c8" }),
        svg.rect(260, 160, 60, 120, 8, { fill = "#f2c14e" }),
        svg.rect(320, 210, 60, 70, 8, { fill = "#d98b4b" }),
        svg.icon("crown", 240, 40, 120),
        svg.icon("wrapped-gift", 60, 170, 100),
        svg.icon("trophy", 420, 140, 110),
    }),
}
