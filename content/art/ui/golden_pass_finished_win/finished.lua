-- The picture of the pass's end: the trophy among the rewards that were handed out.
local picture = require("art.ui._event_picture")
local svg = require("kit.svg")

return {
    event_image = picture.sprite(300, {
        picture.sky(300, { "#ffe7a3", "#fff7dc" }),
        picture.glow(150, 150, "#ffd45a"),
        svg.icon("trophy", 200, 40, 180),
        svg.icon("wrapped-gift", 60, 150, 110),
        svg.icon("gem-stone", 420, 170, 90),
        svg.icon("coin", 420, 60, 80),
    }),
}
