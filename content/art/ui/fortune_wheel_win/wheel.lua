-- The fortune wheel: its face of eight sectors, the rim with its lamps, the hub, the pointer, the running light and
-- the glow over the won sector. The face and the glow share one canvas, so that both turn about its centre.
local svg = require("kit.svg")
local palette = require("kit.palette")

--- The wheel's side in units; the window places every piece on this square.
local SIDE = 560
local CENTRE = SIDE / 2
local FACE = 236
local SECTORS = 8
local LAMPS = 16

local SECTOR_COLORS = {
    { "#ffe08a", "#ffc53d" },
    { "#ff9c8a", "#e8473a" },
    { "#a8e57a", "#4fae26" },
    { "#9ad8ff", "#2b8fe0" },
}

--- The point at `radius` from the centre, `degrees` clockwise from the top.
local function at(radius, degrees)
    local angle = math.rad(degrees)
    return CENTRE + radius * math.sin(angle), CENTRE - radius * math.cos(angle)
end

local function wedge(radius, from, to)
    local x1, y1 = at(radius, from)
    local x2, y2 = at(radius, to)
    return ("M %g %g L %.2f %.2f A %g %g 0 0 1 %.2f %.2f Z"):format(CENTRE, CENTRE, x1, y1, radius, radius, x2, y2)
end

local function face()
    local half = 180 / SECTORS
    local parts = {}
    for index = 0, SECTORS - 1 do
        local colors = SECTOR_COLORS[index % #SECTOR_COLORS + 1]
        local id = "sector" .. index % #SECTOR_COLORS
        if index < #SECTOR_COLORS then
            parts[#parts + 1] = svg.radial(id, { { 0, colors[1], 1 }, { 1, colors[2], 1 } })
        end
        local middle = index * 360 / SECTORS
        parts[#parts + 1] = svg.path(wedge(FACE, middle - half, middle + half),
            { fill = ("url(#%s)"):format(id), stroke = palette.outline, stroke_width = 3 })
        -- A softer band along the outer edge gives the sector some depth.
        parts[#parts + 1] = svg.path(wedge(FACE - 4, middle - half + 1, middle + half - 1),
            { fill = "none", stroke = palette.white, stroke_width = 6, opacity = 0.35 })
    end
    return table.concat(parts)
end

local function rim()
    local parts = {
        svg.vertical("rim", { palette.orange.top, palette.orange.bottom, palette.orange.lip }),
        svg.circle(CENTRE, CENTRE, FACE + 36, { fill = "url(#rim)", stroke = palette.outline, stroke_width = 5 }),
        svg.circle(CENTRE, CENTRE, FACE + 28, svg.stroke(palette.white, 4, 0.45)),
        svg.circle(CENTRE, CENTRE, FACE + 2, { fill = palette.edge_deep, stroke = palette.outline, stroke_width = 4 }),
    }
    for index = 0, LAMPS - 1 do
        local x, y = at(FACE + 18, index * 360 / LAMPS)
        parts[#parts + 1] = svg.circle(x, y, 8, { fill = "#fff3c4", stroke = palette.outline, stroke_width = 2.5 })
    end
    return table.concat(parts)
end

local function hub()
    return table.concat({
        svg.vertical("hub", { palette.cream, palette.cream_deep }),
        svg.circle(60, 60, 52, { fill = "url(#hub)", stroke = palette.outline, stroke_width = 5 }),
        svg.circle(60, 60, 40, svg.stroke(palette.edge, 4)),
        svg.icon("glowing-star", 28, 28, 64),
    })
end

local function pointer()
    return table.concat({
        svg.vertical("pin", { palette.red.top, palette.red.bottom }),
        svg.path("M 40 104 L 10 34 A 32 32 0 1 1 70 34 Z",
            { fill = "url(#pin)", stroke = palette.outline, stroke_width = 5 }),
        svg.circle(40, 30, 12, { fill = palette.white, opacity = 0.85 }),
    })
end

local function highlight()
    local half = 180 / SECTORS
    return table.concat({
        svg.radial("glow", { { 0, palette.white, 0.1 }, { 0.7, "#fff3b0", 0.35 }, { 1, "#fff3b0", 0.75 } }),
        svg.path(wedge(FACE - 2, -half, half),
            { fill = "url(#glow)", stroke = "#fff8d0", stroke_width = 8, opacity = 0.95 }),
    })
end

local function bulb()
    return table.concat({
        svg.radial("shine", { { 0, palette.white, 1 }, { 0.45, "#fff6a8", 1 }, { 1, "#ffd84a", 0 } }),
        svg.circle(24, 24, 24, "url(#shine)"),
    })
end

return {
    face = svg.sprite(SIDE, SIDE, { face() }),
    rim = svg.sprite(SIDE, SIDE, { shadow = true, rim() }),
    hub = svg.sprite(120, 120, { hub() }),
    pointer = svg.sprite(80, 112, { shadow = true, pointer() }),
    highlight = svg.sprite(SIDE, SIDE, { highlight() }),
    bulb = svg.sprite(48, 48, { bulb() }),
    video = { icon = "clapper-board", size = 64 },
}
