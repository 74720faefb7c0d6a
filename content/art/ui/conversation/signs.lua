local svg = require("kit.svg")

local NIGHT = "#1d1108"

return {
    phone = { icon = "telephone-receiver", size = 84 },
    zoom = { icon = "magnifying-glass-tilted-left", size = 84 },
    shade = svg.sprite(32, 128, {
        svg.vertical("fade", { { 0, NIGHT, 0 }, { 0.7, NIGHT, 1 } }),
        svg.rect(0, 0, 32, 128, 0, "url(#fade)"),
    }),
}
