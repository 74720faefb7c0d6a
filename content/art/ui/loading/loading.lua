-- The game's logo, the farmer who greets the player, and what lies behind the loading screens' texts.
local palette = require("kit.palette")
local svg = require("kit.svg")

local WIDTH, HEIGHT = 720, 460
local MIDDLE = WIDTH / 2

local function letters(text, y, size, style)
    style[1], style.x, style.y, style.font_size = text, MIDDLE, y, size
    style.font_family, style.text_anchor, style.stroke_linejoin = "Nunito", "middle", "round"
    return svg.element("text", style)
end

--- A word like a button: a cream rim, a dark outline, a lip and a glossy face.
local function word(text, y, size, color, face)
    local lip = size * 0.06
    local function line(offset, paint, width, filter)
        return letters(text, y + offset, size, { fill = paint, stroke = paint, stroke_width = width, filter = filter })
    end
    return {
        rim = line(lip + 10, "#1c4f7a66", 46, "url(#soft)") .. line(lip, palette.cream, 46)
            .. line(0, palette.cream, 46),
        body = line(lip, palette.outline, 24) .. line(0, palette.outline, 24) .. line(lip, color.lip, 8)
            .. line(0, ("url(#%s)"):format(face), 8),
    }
end

local function turned(icon, x, y, size, degrees)
    local turn = ("rotate(%d %s %s)"):format(degrees, x, y)
    return svg.element("g", { transform = turn, svg.icon(icon, x - size / 2, y - size / 2, size) })
end

local function twinkle(x, y, radius)
    return svg.path(("M%s %s q0 R R R q-R 0 -R R q0 -R -R -R q R 0 R -R"):format(x, y - radius):gsub("R", radius),
        palette.white)
end

local orvel = word("Orvel", 205, 150, palette.orange, "gold")
local merge = word("Merge", 362, 178, palette.green, "leaf")

return {
    logo = svg.sprite(WIDTH, HEIGHT, {
        svg.blur("soft", 7),
        svg.vertical("gold", { "#fff7c2", palette.orange.top, palette.orange.bottom }),
        svg.vertical("leaf", { "#e4ffb0", palette.green.top, palette.green.bottom }),
        turned("tulip", 262, 62, 104, -18),
        turned("sunflower", 364, 66, 128, 0),
        turned("blossom", 462, 74, 96, 18),
        orvel.rim,
        merge.rim,
        orvel.body,
        merge.body,
        turned("strawberry", 92, 168, 112, -16),
        turned("croissant", 628, 186, 116, 14),
        twinkle(168, 70, 20),
        twinkle(556, 62, 16),
        twinkle(690, 110, 11),
        twinkle(34, 112, 12),
    }),
    disc = svg.sprite(128, 128, {
        svg.vertical("cream", { palette.cream, palette.cream_deep }),
        svg.circle(64, 67, 60, palette.edge_deep),
        svg.circle(64, 64, 58, { fill = "url(#cream)", stroke = palette.edge, stroke_width = 4 }),
    }),
    shade = svg.sprite(16, 200, {
        svg.vertical("dusk", { { 0, "#1d4a12", 0 }, { 1, "#1d4a12", 0.6 } }),
        svg.rect(0, 0, 16, 200, 0, "url(#dusk)"),
    }),
}
