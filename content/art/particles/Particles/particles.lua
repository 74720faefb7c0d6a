-- White shapes that effects tint. A particle is as many units wide as its sprite has pixels: these are 64.
local svg = require("kit.svg")

local WHITE = "#ffffff"
local HALO = svg.radial("halo", { { 0, WHITE, 0.9 }, { 0.4, WHITE, 0.4 }, { 1, WHITE, 0 } })

return {
    sparkle = svg.sprite(32, 32, {
        HALO,
        svg.circle(16, 16, 10, "url(#halo)"),
        svg.path("M16 0.5Q18 14 31.5 16Q18 18 16 31.5Q14 18 0.5 16Q14 14 16 0.5z", WHITE),
    }),
    star = svg.sprite(32, 32, {
        svg.path("M16 4L19.9 11.9L28.5 13.1L22.2 19.2L23.7 27.8L16 23.7L8.3 27.8L9.8 19.2L3.5 13.1L12.1 11.9z",
            { fill = WHITE, stroke = WHITE, stroke_width = 4 }),
    }),
    glow = svg.sprite(32, 32, { HALO, svg.circle(16, 16, 16, "url(#halo)") }),
    dot = svg.sprite(32, 32, { svg.circle(16, 16, 15, WHITE) }),
    confetti = svg.sprite(32, 32, { svg.path("M3 12Q10 6 16 10T29 8V20Q22 26 16 22T3 24z", WHITE) }),
    puff = svg.sprite(32, 32, {
        svg.circle(11, 18, 9, WHITE),
        svg.circle(17, 12, 9.5, WHITE),
        svg.circle(22, 19, 8.5, WHITE),
    }),
    -- This one grows large, so it is 192.
    ring = svg.sprite(96, 96, {
        svg.radial("ring", { { 0.55, WHITE, 0 }, { 0.88, WHITE, 0.55 }, { 0.94, WHITE, 1 }, { 1, WHITE, 0 } }),
        svg.circle(48, 48, 48, "url(#ring)"),
    }),
}
