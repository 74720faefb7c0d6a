-- The frames and the back of a card.
local svg = require("kit.svg")
local palette = require("kit.palette")

local WIDTH, HEIGHT = 300, 400
local STAR = "M0-50l14 30l33 4l-24 23l6 33l-29-16l-29 16l6-33l-24-23l33-4z"

local function card(face, edge, decoration)
    return svg.sprite(WIDTH, HEIGHT, {
        svg.vertical("face", face),
        svg.rect(3, 10, WIDTH - 6, HEIGHT - 12, 32, palette.mix(edge, palette.outline, 0.45)),
        svg.rect(3, 3, WIDTH - 6, HEIGHT - 14, 32, { fill = "url(#face)", stroke = edge, stroke_width = 6 }),
        svg.rect(9, 9, WIDTH - 18, HEIGHT - 26, 26, svg.stroke(palette.white, 3, 0.6)),
        decoration,
    })
end

local function star(x, y, scale, style)
    return svg.element("g", { transform = ("translate(%s %s) scale(%s)"):format(x, y, scale), svg.path(STAR, style) })
end

--- What shows where the picture of a card that is not found yet would be.
local function empty_slot()
    return svg.rect(22, 36, 256, 256, 20, { fill = palette.cell_dark, stroke = "#d9b97e", stroke_width = 3 })
        .. svg.element("text", {
            x = 150, y = 222, font_family = "Nunito", font_size = 160, text_anchor = "middle", fill = "#d2b078", "?",
        })
end

--- The same from both sides, as it is seen mirrored while the card turns.
local function back_pattern()
    local parts = { svg.vertical("gold", { "#ffe27a", "#f2a81d" }) }
    for row = 0, 6 do
        for column = 0, 4 - row % 2 do
            parts[#parts + 1] = star(54 + 48 * column + 24 * (row % 2), 54 + 48 * row, 0.2,
                { fill = palette.white, opacity = 0.22 })
        end
    end
    return table.concat(parts)
        .. svg.rect(24, 24, WIDTH - 48, HEIGHT - 56, 16, svg.stroke("#ffe27a", 5))
        .. svg.circle(150, 196, 80, { fill = palette.blue.ink, stroke = "#ffe27a", stroke_width = 7 })
        .. star(150, 200, 1.15, { fill = "url(#gold)", stroke = "#ffe27a", stroke_width = 8 })
end

return {
    frame_normal = card({ palette.cream, palette.cream_deep }, palette.edge, empty_slot()),
    frame_restricted = card({ "#fff0a8", "#ffc53a" }, palette.orange.lip, empty_slot()),
    card_back = card({ palette.blue.top, palette.blue.bottom }, palette.cream, back_pattern()),
}
