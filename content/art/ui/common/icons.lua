-- Icons that any screen may show. The currencies' names are those of the game's currency table.
local svg = require("kit.svg")
local palette = require("kit.palette")

local LOOP = "M76 88c-6-10-22-10-22 0s16 10 22 0s22-10 22 0s-16 10-22 0z"

return {
    gold_icon = { icon = "coin", size = 112, outline = 3 },
    diamonds_icon = { icon = "gem-stone", size = 112, outline = 3 },
    energy_icon = { icon = "high-voltage", size = 112, outline = 3 },
    event_energy_icon = { icon = "high-voltage", size = 112, outline = 3, hue = 250 },
    spins_icon = { icon = "admission-tickets", size = 112, outline = 3 },
    infinite_energy_icon = svg.sprite(112, 112, {
        svg.icon("high-voltage", -6, 0, 112),
        svg.path(LOOP, svg.stroke(palette.blue.ink, 13)),
        svg.path(LOOP, svg.stroke(palette.white, 6.5)),
    }),
    star = { icon = "star", size = 128 },
    star_empty = { icon = "star", size = 128, saturation = 0.25, brightness = 1.05 },
    gift = { icon = "wrapped-gift", size = 128 },
    lock = { icon = "locked", size = 80 },
    clock = { icon = "alarm-clock", size = 64 },
    gear = { icon = "gear", size = 64 },
    hand = { icon = "backhand-index-pointing-up", size = 128 },
}
