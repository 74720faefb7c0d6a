-- What covers a blocked cell: crates (1 to 3) with the number of the level that opens them, and parcels (4 to 10).
local svg = require("kit.svg")
local palette = require("kit.palette")
local start_board = require("scripts.merge_game.start_board")

local CELL = 100
local FIRST_PARCEL, LAST_PARCEL = 4, 10

local function crate(light, dark)
    local seam = palette.mix(dark, palette.outline, 0.45)
    local parts = {
        svg.vertical("wood", { light, dark }),
        svg.rect(9, 11, 82, 82, 10, { fill = palette.outline, opacity = 0.2 }),
        svg.rect(9, 8, 82, 82, 10, { fill = "url(#wood)", stroke = palette.outline, stroke_width = 2 }),
        svg.rect(20, 19, 60, 60, 3, { fill = dark, stroke = seam, stroke_width = 2 }),
        svg.path("M35 20V78M50 20V78M65 20V78", svg.stroke(seam, 1.5, 0.7)),
        svg.path("M22 12H78", svg.stroke(palette.white, 2, 0.35)),
    }
    for _, nail in ipairs({ { 15, 14.5 }, { 85, 14.5 }, { 15, 84 }, { 85, 84 } }) do
        parts[#parts + 1] = svg.circle(nail[1], nail[2], 2, seam)
    end
    return svg.sprite(CELL, CELL, parts)
end

--- A padlock with the level on it: round in style "a", square in "b".
local function number(level, style)
    local shackle = "M39 42V34a11 11 0 0 1 22 0V42"
    return svg.sprite(CELL, CELL, {
        svg.vertical("plate", { palette.cream, palette.cell_dark }),
        svg.path(shackle, svg.stroke(palette.outline, 8)),
        svg.path(shackle, svg.stroke(palette.grey.top, 4.5)),
        svg.rect(27, 38, 46, 36, style == "a" and 16 or 7,
            { fill = "url(#plate)", stroke = palette.outline, stroke_width = 2 }),
        svg.element("text", {
            x = 50, y = 66, font_family = "Nunito", font_size = 28, text_anchor = "middle", fill = palette.text,
            tostring(level),
        }),
    })
end

local sprites = {
    blocker_1 = crate("#d9a56c", "#b47c45"),
    blocker_2 = crate("#d29478", "#aa674e"),
    blocker_3 = crate("#9db4bd", "#718e9b"),
}
for view = FIRST_PARCEL, LAST_PARCEL do
    sprites["blocker_" .. view] = { icon = "package", size = 96, flip = view % 2 == 1, brightness = 1 + view % 3 / 30 }
end
for _, locked in ipairs(start_board.crates) do
    sprites[("blocker_level%d%s"):format(locked.level, locked.style)] = number(locked.level, locked.style)
end
return sprites
