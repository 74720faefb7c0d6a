-- The icons of reward items that are no currency. The chests' names are those of the loot box types.
local svg = require("kit.svg")
local palette = require("kit.palette")
local colors = require("art.ui._chest_colors")

local INFINITY = "M36 20c-8-14-28-14-28 0s20 14 28 0s28-14 28 0s-20 14-28 0z"

local function edged(fill)
    return { fill = fill, stroke = palette.outline, stroke_width = 1.5 }
end

--- A chest in one of the chest colours. `cards` of them peep out behind it.
local function chest(style, cards)
    local parts = { outline = 2.5, shadow = true, svg.vertical("body", style.body), svg.vertical("metal", style.metal) }
    for index = 1, cards or 0 do
        parts[#parts + 1] = svg.element("g", {
            transform = ("rotate(%s 56 74)"):format((index - (cards + 1) / 2) * 22),
            svg.rect(41, 7, 30, 42, 5, edged(palette.cream)),
            svg.rect(45, 11, 22, 34, 3, palette[palette.accents[index]].top),
        })
    end
    local top = cards and 32 or 22
    parts[#parts + 1] = table.concat({
        svg.rect(13, 60, 86, 40, 7, "url(#body)"),
        svg.rect(13, 60, 86, 12, 0, { fill = "#000000", opacity = 0.18 }),
        svg.path(("M11 62V%sq0-22 22-22h46q22 0 22 22V62z"):format(top + 22), "url(#body)"),
        svg.rect(37, top + 5, 38, 7, 3.5, { fill = palette.white, opacity = 0.4 }),
        svg.rect(22, top, 11, 100 - top, 3, edged("url(#metal)")),
        svg.rect(79, top, 11, 100 - top, 3, edged("url(#metal)")),
        svg.rect(9, 57, 94, 10, 4, edged("url(#metal)")),
        svg.rect(45, 52, 22, 27, 7, edged("url(#metal)")),
        svg.circle(56, 63, 3.6, palette.outline),
        svg.rect(54.4, 63, 3.2, 9, 1.5, palette.outline),
    })
    return svg.sprite(112, 112, parts)
end

return {
    chest1_reward = chest(colors.cards[1], 1),
    chest2_reward = chest(colors.cards[2], 2),
    chest3_reward = chest(colors.cards[3], 3),
    tournament_reward1 = chest(colors.rewards[1]),
    tournament_reward2 = chest(colors.rewards[2]),
    tournament_reward3 = chest(colors.rewards[3]),
    tournament_reward4 = chest(colors.rewards[4]),
    tournament_gift_reward = { icon = "wrapped-gift", size = 112, outline = 3 },
    mg_box_reward = { icon = "package", size = 112, outline = 3 },
    infinity = svg.sprite(72, 40, { svg.path(INFINITY, svg.stroke(palette.white, 7)) }),
}
