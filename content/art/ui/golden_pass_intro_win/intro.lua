-- The picture of the pass's intro: a golden ticket, its key and the rewards at the end of the track.
local picture = require("art.ui._event_picture")
local svg = require("kit.svg")

return {
    event_image = picture.sprite(300, {
        picture.sky(300, { "#ffe7a3", "#fff7dc" }),
        picture.glow(150, 150, "#ffd45a"),
        svg.icon("admission-tickets", 180, 40, 220),
        svg.icon("key", 60, 150, 110),
        svg.icon("crown", 400, 40, 110),
        svg.icon("wrapped-gift", 420, 160, 100),
    }),
}
