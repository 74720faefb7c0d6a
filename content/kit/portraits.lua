-- The cast's portraits. Each is a sprite group "portrait_NAME": the portrait, and emotions that are laid over its face.
local svg = require("kit.svg")

local portraits = {}

--- Everything is drawn on the icons' own grid.
local GRID, UNITS_PER_CELL = 32, 13
--- The part of a portrait that an emotion may cover.
local FACE = { left = 9, top = 1, width = 20, height = 18 }
local LIPS = "#8f0a4c"

local function group(transform, parts)
    return svg.element("g", { transform = transform, table.concat(parts) })
end

local function icon(name, x, y, size)
    -- Its attributes are in units, which decide how finely the icon is rendered.
    local scale = UNITS_PER_CELL
    return group(("scale(%f)"):format(1 / scale), { svg.element("image",
        { href = "plain-icon:" .. name, x = x * scale, y = y * scale, width = size * scale, height = size * scale }) })
end

local function figure(look)
    local head = look.head or { 0, 0, GRID }
    return icon(look.icon, head[1], head[2], head[3])
end

--- Paints out the icon's smile with the skin just under it, stretched upwards.
local function blank_mouth(look)
    local x, y = table.unpack(look.mouth)
    local stretch = ("translate(0 %f) scale(1 12) translate(0 %f)"):format(y + 0.6, -(y + 1))
    return svg.blur("soft", 0.16)
        .. svg.element("mask", { id = "mouth", svg.rect(x - 2.2, y - 1, 4.4, 2.1, 0.8,
            { fill = "#ffffff", filter = "url(#soft)" }) })
        .. svg.element("g", { mask = "url(#mouth)", group(stretch, { figure(look) }) })
end

local function cheek(x)
    return svg.ellipse(x, -1.6, 1.15, 0.7, { fill = "#ff5f7a", opacity = 0.5, filter = "url(#soft)" })
end

--- Each is drawn around the middle of the mouth.
local EMOTIONS = {
    happy = {
        cheek(-3.1),
        cheek(3.1),
        svg.path("M-1.9-0.7Q0-0.3 1.9-0.7C1.9 2.3-1.9 2.3-1.9-0.7z", LIPS),
        svg.path("M-1.5-0.45Q0-0.15 1.5-0.45L1.35 0.1Q0 0.35-1.35 0.1z", "#ffffff"),
        svg.ellipse(0, 1.05, 0.85, 0.42, "#ff7d9c"),
        icon("sparkles", 7, -12.5, 5.4),
    },
    sad = {
        svg.path("M-1.3 0.55Q0-0.75 1.3 0.55", svg.stroke(LIPS, 0.55)),
        svg.path("M-3-3C-4.2-1.2-3.6-0.5-3-0.5S-1.8-1.2-3-3z",
            { fill = "#8fdcff", stroke = "#3b9fe0", stroke_width = 0.12 }),
        icon("cloud-with-rain", 7, -12.5, 5.4),
    },
    surprised = {
        svg.ellipse(0, 0.3, 0.9, 1.15, LIPS),
        svg.ellipse(0, 0.9, 0.55, 0.38, "#ff7d9c"),
        group("rotate(14 9.5 -9.5)", { icon("red-exclamation-mark", 7, -12.5, 5.4) }),
    },
}

local function sprite(area, parts, recipe)
    local transform = ("scale(%d) translate(%d %d)"):format(UNITS_PER_CELL, -area.left, -area.top)
    recipe[1] = group(transform, parts)
    recipe.position = { area.left * UNITS_PER_CELL, (GRID - area.top - area.height) * UNITS_PER_CELL }
    return svg.sprite(area.width * UNITS_PER_CELL, area.height * UNITS_PER_CELL, recipe)
end

--- Shoulders in two shades of a colour, for an icon that is only a head.
function portraits.shoulders(light, dark)
    return svg.vertical("cloth", { light, dark }) .. svg.path("M5 30C5 21 9 17.6 16 17.6S27 21 27 30z", "url(#cloth)")
end

--- The recipes of one group. On a grid of 32, `look` has:
---   icon, and for one that is only a head, `head` = { x, y, size };
---   mouth: { x, y } of its middle;
---   behind, before: lists of SVG to draw with the icon.
function portraits.group(name, look)
    local whole = { left = 0, top = 0, width = GRID, height = GRID }
    local parts = { table.concat(look.behind or {}), figure(look), table.concat(look.before or {}) }
    local recipes = { [name] = sprite(whole, parts, { outline = 4 }) }
    local to_mouth = ("translate(%f %f)"):format(table.unpack(look.mouth))
    for emotion, drawing in pairs(EMOTIONS) do
        recipes[emotion] = sprite(FACE, { blank_mouth(look), group(to_mouth, drawing) }, {})
    end
    return recipes
end

return portraits
