-- White signs for buttons. Their outline is a shade, so that it takes on the colour of whatever lies under it.
local svg = require("kit.svg")
local palette = require("kit.palette")

local LINES = {
    close = "M19 19L45 45M45 19L19 45",
    back = "M39 14L21 32L39 50",
    forward = "M25 14L43 32L25 50",
    down = "M15 24L32 41L49 24",
    plus = "M32 15V49M15 32H49",
    minus = "M15 32H49",
    check = "M14 34L27 46L50 19",
    info = "M32 30V50M32 14v0.1",
    question = "M21 22c1-13 22-13 22 0c0 8-11 7-11 15M32 52v0.1",
    undo = "M24 13L13 24L24 35M15 24H38c17 0 17 26 0 26H27",
    skip = "M14 17L29 32L14 47M35 17L50 32L35 47",
}

local sprites = {}
for name, line in pairs(LINES) do
    sprites["glyph_" .. name] = svg.sprite(64, 64, {
        svg.element("g", {
            opacity = 0.3,
            svg.path(line, svg.stroke("#000000", 15)),
            svg.element("g", { transform = "translate(0 2)", svg.path(line, svg.stroke("#000000", 15)) }),
        }),
        svg.path(line, svg.stroke(palette.white, 10)),
    })
end
return sprites
