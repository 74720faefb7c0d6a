-- The picture of the board game's join window: two dice rolling onto the board, with tickets to spend.
local picture = require("art.ui._event_picture")
local svg = require("kit.svg")

return {
    event_image = picture.sprite(300, {
        picture.sky(300, { "#9fd7ff", "#e4f5ff" }),
        svg.path("M0 220 C 160 180, 400 250, 580 200 L580 300 L0 300 Z", { fill = "#8acd4c" }),
        svg.icon("game-die", 170, 60, 130),
        svg.icon("game-die", 300, 100, 110),
        svg.icon("ticket", 60, 170, 90),
        svg.icon("trophy", 440, 150, 100),
    }),
}
