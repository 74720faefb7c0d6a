-- The picture of the board game's end: a trophy between the dice.
local picture = require("art.ui._event_picture")
local svg = require("kit.svg")

return {
    finish_image = picture.sprite(260, {
        picture.sky(260, { "#ffe7a3", "#fff7dc" }),
        picture.glow(130, 130, "#ffd45a"),
        svg.icon("trophy", 210, 30, 170),
        svg.icon("game-die", 60, 120, 100),
        svg.icon("game-die", 420, 120, 100),
    }),
}
