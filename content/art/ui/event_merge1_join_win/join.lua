-- The picture of merge event 1's windows: a picnic on a sunny hill, with the chests of its stages.
local picture = require("art.ui._event_picture")
local svg = require("kit.svg")

return {
    event1_intro_image = picture.sprite(300, {
        picture.sky(300, { "#7fd0ff", "#d6f1ff" }),
        svg.path("M0 210 C 160 150, 360 250, 580 190 L580 300 L0 300 Z", { fill = "#8acd4c" }),
        svg.icon("tent", 40, 110, 150),
        svg.icon("deciduous-tree", 400, 60, 170),
        svg.icon("balloon", 250, 20, 90),
        svg.icon("wrapped-gift", 235, 175, 100),
    }),
}
