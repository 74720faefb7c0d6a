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
    tray = svg.sprite(200, 200, {
        svg.vertical("tray", { "#c9915a", "#a8703d" }),
        svg.rect(4, 8, 192, 188, 36, { fill = palette.edge_deep }),
        svg.rect(4, 4, 192, 184, 36, { fill = "url(#tray)" }),
        svg.rect(22, 22, 156, 148, 24, { fill = "#4f8a3a" }),
        svg.rect(22, 22, 156, 148, 24, { fill = "none", stroke = "#2f5d22", stroke_width = 6, opacity = 0.5 }),
        border = { 60, 60, 60, 60 },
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
    place1_icon = { icon = "1st-place-medal", size = 56 },
    place2_icon = { icon = "2nd-place-medal", size = 56 },
    place3_icon = { icon = "3rd-place-medal", size = 56 },
    ticket_icon2 = { icon = "admission-tickets", size = 72 },
}

for value = 1, 6 do
    sprites["die_" .. value] = face(value)
end

return sprites
