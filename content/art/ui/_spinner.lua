-- Draws a spinner's group in an accent's colours. The spinner names its frames by number, and turns the picture when
-- there is only one.
local svg = require("kit.svg")
local palette = require("kit.palette")

local DOTS = 10

return function(accent)
    local parts = {}
    for index = 1, DOTS do
        local share = index / DOTS
        local angle = 2 * math.pi * share
        parts[index] = svg.circle(48 + 35 * math.sin(angle), 48 - 35 * math.cos(angle), 3.5 + 6 * share, {
            fill = palette.mix(accent.top, accent.bottom, share),
            stroke = accent.lip,
            stroke_width = 1.5,
            opacity = 0.3 + 0.7 * share,
        })
    end
    return { ["0"] = svg.sprite(96, 96, parts) }
end
