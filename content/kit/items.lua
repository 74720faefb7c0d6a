-- The sprites of a merge board: a chain's items, for a folder of art/sprites/ that is named after the chain's
-- `locale`, and the cards of the orders.
local svg = require("kit.svg")
local palette = require("kit.palette")

local items = {}

-- A little less than a cell.
local SIZE = 92

local function recipe(picture)
    local fields = type(picture) == "string" and { icon = picture } or picture
    if fields.icon then
        fields.size = fields.size or SIZE
    end
    return fields
end

--- `pictures` lists an icon's name or a recipe for each level. Its `emitter` is what the chain's items come from.
function items.chain(locale, pictures)
    local sprites = {}
    for level, picture in ipairs(pictures) do
        sprites[("%s_%d"):format(locale, level)] = recipe(picture)
    end
    sprites[locale .. "_icon"] = pictures.emitter and recipe(pictures.emitter)
    return sprites
end

-- By the number of icons: their size, and the top left corner of each, from back to front.
local HEAPS = {
    { size = 60, { 16, 16 } },
    { size = 60, { 30, 6 }, { 2, 26 } },
    { size = 56, { 18, 0 }, { 36, 34 }, { 0, 34 } },
}

--- Up to three of one icon.
function items.heap(icon, count)
    local parts = {}
    for index, corner in ipairs(HEAPS[count]) do
        parts[index] = svg.icon(icon, corner[1], corner[2], HEAPS[count].size)
    end
    return svg.sprite(SIZE, SIZE, parts)
end

--- An open crate in one of the palette's accents, with two icons showing over its edge.
function items.open_crate(colors, left_icon, right_icon)
    local edge = { fill = "url(#paint)", stroke = palette.outline, stroke_width = 2 }
    return svg.sprite(SIZE, SIZE, {
        shadow = true,
        svg.vertical("paint", { colors.top, colors.bottom }),
        svg.rect(13, 40, 66, 40, 4, colors.ink),
        svg.icon(left_icon, 4, 2, 52),
        svg.icon(right_icon, 36, 4, 52),
        svg.rect(12, 63, 68, 20, 5, edge),
        svg.rect(8, 45, 76, 20, 5, edge),
        svg.rect(34, 52, 24, 7, 3.5, colors.ink),
    })
end

--- The card of an order on a board's list, the same on every board but for its colours: the two of its `face`, from
--- top to bottom, its `edge` and the `lip` below it.
function items.order_card(face, edge, lip)
    return svg.sprite(128, 130, {
        svg.vertical("face", face),
        svg.blur("soft", 1.6),
        svg.rect(4, 7, 120, 120, 26, { fill = palette.outline, opacity = 0.3, filter = "url(#soft)" }),
        svg.rect(4, 5, 120, 120, 26, lip),
        svg.rect(4, 2, 120, 120, 26, edge),
        svg.rect(8, 6, 112, 112, 22, "url(#face)"),
        svg.rect(9.5, 7.5, 109, 109, 20.5, svg.stroke(palette.white, 2.5, 0.75)),
    })
end

return items
