-- Surfaces: window panels, cards, cells, ribbons and the plain shapes that layouts tint.
local svg = require("kit.svg")
local palette = require("kit.palette")

--- A cream surface with an edge, a lip and a shadow, which takes up the `margin` around it.
local function surface(style)
    local side, margin, line, radius = style.side, style.margin, style.line, style.radius
    local width, height = side - 2 * margin, side - 2 * margin
    local top = margin / 3
    local border = radius + margin + line
    return svg.sprite(side, side, {
        border = { border, border + margin, border, border },
        svg.vertical("face", style.face or { palette.cream, palette.cream_deep }),
        svg.blur("soft", margin / 3),
        svg.rect(margin, margin * 1.1, width, height, radius,
            { fill = palette.outline, opacity = 0.35, filter = "url(#soft)" }),
        svg.rect(margin, top + line / 2, width, height, radius, style.lip or palette.edge_deep),
        svg.rect(margin, top, width, height, radius, style.edge or palette.edge),
        svg.rect(margin + line, top + line, width - 2 * line, height - 2 * line, radius - line, "url(#face)"),
        svg.rect(margin + line * 1.4, top + line * 1.4, width - 2.8 * line, height - 2.8 * line, radius - line * 1.4,
            svg.stroke(palette.white, line * 0.8, style.shine or 0.7)),
    })
end

local function card(face, colors)
    return surface({
        side = 96, margin = 4, line = 3, radius = 22, face = face, edge = colors.bottom, lip = colors.lip,
    })
end

local function rounded(radius, style)
    local side, border = 2 * radius + 8, radius + 1
    return svg.sprite(side, side, {
        border = { border, border, border, border },
        svg.rect(0, 0, side, side, radius, style),
    })
end

local function cell(fill)
    return svg.sprite(40, 40, { border = { 16, 16, 16, 16 }, svg.rect(1, 1, 38, 38, 12, fill) })
end

local function ribbon(colors)
    local tail = "M64 36H8q-5 0-3 4.5L20 70L5 99.5q-2 4.5 3 4.5H72q8 0 8-8V36z"
    local side = svg.path(tail, { fill = "url(#tail)", stroke = colors.ink, stroke_width = 2.5 })
        .. svg.path("M44 88L79 88V101z", colors.ink)
    return svg.sprite(240, 112, {
        border = { 100, 0, 100, 0 },
        svg.vertical("face", { colors.top, colors.bottom }),
        svg.vertical("tail", { colors.bottom, colors.lip }),
        svg.vertical("gloss", { { 0, palette.white, 0.5 }, { 1, palette.white, 0.08 } }),
        svg.blur("soft", 2.5),
        svg.rect(42, 14, 156, 88, 24, { fill = palette.outline, opacity = 0.35, filter = "url(#soft)" }),
        side,
        svg.element("g", { transform = "matrix(-1 0 0 1 240 0)", side }),
        svg.rect(38, 2, 164, 92, 24, colors.lip),
        svg.rect(40.5, 4.5, 159, 82.5, 21.5, "url(#face)"),
        svg.rect(47, 8.5, 146, 34, 16, "url(#gloss)"),
    })
end

local sprites = {
    panel = surface({ side = 160, margin = 10, line = 5, radius = 42 }),
    frame = surface({
        side = 112, margin = 6, line = 4, radius = 26, shine = 0.12,
        face = { "#c8935a", palette.edge }, edge = palette.edge_deep, lip = "#6f431d",
    }),
    card = card({ palette.cream, palette.cream_deep }, { bottom = palette.edge, lip = palette.edge_deep }),
    card_green = card({ "#e4fbc4", "#bdee8c" }, palette.green),
    card_blue = card({ "#e3f5ff", "#b4e0fb" }, palette.blue),
    card_orange = card({ "#fff5cf", "#ffdf8e" }, palette.orange),
    inset = svg.sprite(64, 64, {
        border = { 26, 26, 26, 28 },
        svg.rect(0, 0, 64, 64, 24, "#dcbf8a"),
        svg.rect(0, 3, 64, 61, 24, "#eed9ac"),
    }),
    field = svg.sprite(56, 56, {
        border = { 22, 22, 22, 24 },
        svg.rect(0, 0, 56, 56, 18, palette.edge),
        svg.rect(3, 3, 50, 50, 15, "#ecdcbc"),
        svg.rect(3, 7, 50, 46, 15, palette.white),
    }),
    -- Joins a card's lower edge to make a speech bubble; upside down, its upper edge.
    card_tail = svg.sprite(44, 28, {
        svg.path("M2 4L19 24q3 3 6 0L42 4z", palette.edge_deep),
        svg.path("M2 3L19 22.5q3 3 6 0L42 3z", palette.edge),
        svg.path("M3 0L20.5 19q1.5 1.5 3 0L41 0z", palette.cream_deep),
    }),
    pill = svg.sprite(64, 48, {
        border = { 24, 0, 24, 0 },
        svg.rect(0, 0, 64, 48, 24, { fill = "#2b2420", opacity = 0.58 }),
        svg.rect(1, 1, 62, 46, 23, svg.stroke(palette.white, 2, 0.14)),
    }),
    cell_light = cell(palette.cell_light),
    cell_dark = cell(palette.cell_dark),
    cell_marked = cell("#c9f09c"),
    cell_selected = svg.sprite(48, 48, {
        border = { 20, 20, 20, 20 },
        svg.rect(3, 3, 42, 42, 12, svg.stroke(palette.blue.bottom, 6)),
        svg.rect(6.5, 6.5, 35, 35, 8.5, svg.stroke(palette.white, 1.5, 0.8)),
    }),

    -- White, to be tinted.
    white = svg.sprite(8, 8, { svg.rect(0, 0, 8, 8, 0, palette.white) }),
    rounded = rounded(24, palette.white),
    rounded_small = rounded(10, palette.white),
    circle = svg.sprite(128, 128, { svg.circle(64, 64, 63, palette.white) }),
}
for _, color in ipairs({ "red", "blue", "green", "orange" }) do
    sprites["ribbon_" .. color] = ribbon(palette[color])
end
return sprites
