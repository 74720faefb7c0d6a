-- Buttons in three shapes and five colours: "button_green", "button_small_green_pressed", "button_round_disabled".
local svg = require("kit.svg")
local palette = require("kit.palette")

local SHAPES = {
    button = { side = 96, radius = 28, lip = 7, border = { 36, 40, 36, 40 } },
    button_small = { side = 64, radius = 19, lip = 5, border = { 25, 26, 25, 26 } },
    button_round = { side = 80, radius = 38, lip = 5 },
}
local MARGIN, LINE = 2, 2

local function draw(shape, colors, state)
    local top, bottom = colors.top, colors.bottom
    if state == "hover" then
        top, bottom = palette.mix(top, palette.white, 0.22), palette.mix(bottom, top, 0.35)
    elseif state == "pressed" then
        top, bottom = palette.mix(top, bottom, 0.6), palette.mix(bottom, colors.lip, 0.2)
    end
    local sunk = state == "pressed" and shape.lip - LINE or 0
    local width, height = shape.side - 2 * MARGIN, shape.side - 2 * MARGIN
    local face_x, face_y = MARGIN + LINE, sunk + LINE
    local face_width, face_height = width - 2 * LINE, height - LINE - shape.lip
    local radius = shape.radius - LINE
    local gloss = { fill = "url(#gloss)", opacity = (state == "pressed" or state == "disabled") and 0.45 or 1 }
    local inset = shape.side / 20
    return svg.sprite(shape.side, shape.side, {
        border = shape.border,
        svg.vertical("face", { top, bottom }),
        svg.vertical("gloss", { { 0, palette.white, 0.55 }, { 1, palette.white, 0.1 } }),
        svg.blur("soft", 0.8),
        svg.rect(MARGIN, 2.5 + sunk, width, height - sunk, shape.radius,
            { fill = palette.outline, opacity = 0.3, filter = "url(#soft)" }),
        svg.rect(MARGIN, sunk, width, height - sunk, shape.radius, colors.lip),
        svg.rect(face_x, face_y, face_width, face_height, radius, "url(#face)"),
        shape.border
            and svg.rect(face_x + inset, face_y + inset * 0.7, face_width - 2 * inset, face_height * 0.42,
                face_height * 0.23, gloss)
            or svg.ellipse(shape.side / 2, face_y + face_height * 0.27, face_width * 0.34, face_height * 0.22, gloss),
    })
end

local sprites = {}
for name, shape in pairs(SHAPES) do
    for _, color in ipairs(palette.accents) do
        sprites[name .. "_" .. color] = draw(shape, palette[color], "normal")
        sprites[name .. "_" .. color .. "_hover"] = draw(shape, palette[color], "hover")
        sprites[name .. "_" .. color .. "_pressed"] = draw(shape, palette[color], "pressed")
    end
    sprites[name .. "_disabled"] = draw(shape, palette.disabled, "disabled")
end
return sprites
