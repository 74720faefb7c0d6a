-- The dice board: its tiles and their signs, the token in its three views, the six faces of a die and its shadow,
-- the tray, the points icon, the places of the strip and the ticket.
local svg = require("kit.svg")
local palette = require("kit.palette")

local FACE = 128
--- The pips of each value on a face of 128 units, as positions in thirds.
local PIPS = {
    { { 2, 2 } },
    { { 1, 1 }, { 3, 3 } },
    { { 1, 1 }, { 2, 2 }, { 3, 3 } },
    { { 1, 1 }, { 3, 1 }, { 1, 3 }, { 3, 3 } },
    { { 1, 1 }, { 3, 1 }, { 2, 2 }, { 1, 3 }, { 3, 3 } },
    { { 1, 1 }, { 3, 1 }, { 1, 2 }, { 3, 2 }, { 1, 3 }, { 3, 3 } },
}

local function face(value)
    local parts = {
        svg.radial("face" .. value, { "#ffffff", "#fff6e4", "#f1dfbd" }),
        svg.rect(2, 2, FACE - 4, FACE - 4, 22, { fill = "url(#face" .. value .. ")", stroke = "#d9bf92",
            stroke_width = 3 }),
    }
    local colour = value == 1 and "#d8402f" or palette.text
    for _, pip in ipairs(PIPS[value]) do
        local x, y = 20 + (pip[1] - 1) * 44, 20 + (pip[2] - 1) * 44
        parts[#parts + 1] = svg.circle(x, y, value == 1 and 17 or 12, { fill = colour })
    end
    return svg.sprite(FACE, FACE, parts)
end

local function tile(top, bottom, id)
    return svg.sprite(96, 96, {
        svg.vertical(id, { top, bottom }),
        svg.rect(3, 5, 90, 88, 18, { fill = palette.edge_deep, opacity = 0.35 }),
        svg.rect(3, 3, 90, 86, 18, { fill = "url(#" .. id .. ")", stroke = palette.edge, stroke_width = 4 }),
        border = { 24, 24, 24, 24 },
    })
end

local sprites = {
    tile = tile(palette.cream, palette.cream_deep, "tile"),
    tile_start = tile(palette.green.top, palette.green.bottom, "tile_start"),
    tile_bonus = tile(palette.orange.top, palette.orange.bottom, "tile_bonus"),
    tile_currency = tile(palette.cell_light, palette.cell_dark, "tile_currency"),
    -- A wooden tray with a glossy rim and a darker lip, and a felt bed whose edges lie in its shade.
    tray = svg.sprite(200, 200, {
        svg.vertical("tray_wood", { "#e0a86c", "#c48a50", "#a8703d" }),
        svg.vertical("tray_felt", { "#4f9238", "#64aa46", "#6fb64f" }),
        svg.rect(4, 10, 192, 186, 40, { fill = palette.edge_deep }),
        svg.rect(4, 4, 192, 186, 40, { fill = "url(#tray_wood)", stroke = "#7a4a22", stroke_width = 3 }),
        svg.rect(14, 9, 172, 16, 8, { fill = palette.white, opacity = 0.3 }),
        svg.rect(22, 24, 156, 148, 26, { fill = "#2f5d22" }),
        svg.rect(22, 26, 156, 146, 26, { fill = "url(#tray_felt)" }),
        svg.rect(26, 30, 148, 138, 22, svg.stroke("#1f4416", 16, 0.16)),
        svg.rect(24, 28, 152, 142, 24, svg.stroke("#1f4416", 8, 0.3)),
        svg.rect(23, 27, 154, 144, 25, svg.stroke("#1f4416", 3, 0.45)),
        svg.rect(36, 40, 128, 118, 16, { fill = "none", stroke = "#a8dc84", stroke_width = 2.5,
            stroke_dasharray = "7 6", opacity = 0.55 }),
        svg.rect(22, 166, 156, 6, 3, { fill = palette.white, opacity = 0.12 }),
        border = { 64, 64, 64, 64 },
    }),
    -- Two dice lying in the tray until the first throw: a face seen from above with its shadow.
    die_resting = svg.sprite(96, 104, {
        svg.radial("rest_shadow", { { 0, "#000000", 0.35 }, { 1, "#000000", 0 } }),
        svg.ellipse(50, 86, 46, 16, { fill = "url(#rest_shadow)" }),
        svg.rect(8, 16, 80, 78, 16, { fill = "#d9bf92" }),
        svg.rect(8, 8, 80, 78, 16, { fill = "#fffaf0", stroke = "#d9bf92", stroke_width = 3 }),
        svg.circle(30, 30, 8, { fill = palette.text }),
        svg.circle(48, 47, 8, { fill = palette.text }),
        svg.circle(66, 64, 8, { fill = palette.text }),
    }),
    strip = svg.sprite(120, 120, {
        svg.rect(4, 6, 112, 110, 30, { fill = palette.edge_deep, opacity = 0.4 }),
        svg.rect(4, 4, 112, 108, 30, { fill = palette.cream, stroke = palette.edge, stroke_width = 4 }),
        border = { 40, 40, 40, 40 },
    }),
    die_shadow = svg.sprite(64, 64, {
        svg.radial("shadow", { { 0, "#ffffff", 1 }, { 0.6, "#ffffff", 0.6 }, { 1, "#ffffff", 0 } }),
        svg.circle(32, 32, 31, { fill = "url(#shadow)" }),
    }),
    token_3 = { icon = "person-walking", size = 104, flip = true },
    token_6 = { icon = "person-standing", size = 104 },
    token_12 = { icon = "person-standing", size = 104, brightness = 0.8 },
    lap_sign = { icon = "chequered-flag", size = 52 },
    boost_sign = { icon = "high-voltage", size = 40 },
    bonus_citem = { icon = "flower-playing-cards", size = 64 },
    bonus_free = { icon = "game-die", size = 64 },
    bonus_boost = { icon = "high-voltage", size = 64, hue = 30 },
    bonus_back = { icon = "counterclockwise-arrows-button", size = 64 },
    score_icon = { icon = "glowing-star", size = 56 },
    step_sign = { icon = "glowing-star", size = 60 },
    -- What the loop of tiles stands on: the board's wooden frame, which nothing behind it shows through.
    board_base = svg.sprite(120, 120, {
        svg.rect(2, 8, 116, 110, 30, { fill = palette.edge_deep }),
        svg.rect(2, 2, 116, 110, 30, { fill = palette.edge, stroke = palette.edge_deep, stroke_width = 3 }),
        svg.rect(10, 10, 100, 94, 22, { fill = palette.cell_dark }),
        border = { 40, 40, 40, 40 },
    }),
    place1_icon = { icon = "1st-place-medal", size = 56 },
    place2_icon = { icon = "2nd-place-medal", size = 56 },
    place3_icon = { icon = "3rd-place-medal", size = 56 },
    ticket_icon2 = { icon = "admission-tickets", size = 72 },
}

for value = 1, 6 do
    sprites["die_" .. value] = face(value)
end

return sprites
