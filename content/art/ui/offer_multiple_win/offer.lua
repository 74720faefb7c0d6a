-- The three-pack offer: a seal for each pack's discount, and the stroke through a pack's former price.
local svg = require("kit.svg")
local palette = require("kit.palette")

local function burst(c, outer, inner, points)
    local path = {}
    for index = 0, points * 2 - 1 do
        local radius = index % 2 == 0 and outer or inner
        local angle = math.pi * index / points
        path[#path + 1] = ("%s %.2f %.2f"):format(index == 0 and "M" or "L", c + radius * math.sin(angle),
            c - radius * math.cos(angle))
    end
    return table.concat(path, " ") .. " Z"
end

return {
    seal = svg.sprite(120, 120, {
        shadow = true,
        svg.vertical("seal", { palette.red.top, palette.red.bottom }),
        svg.path(burst(60, 57, 47, 14), { fill = "url(#seal)", stroke = palette.outline, stroke_width = 3.5 }),
    }),
    strike = svg.sprite(160, 24, {
        svg.path("M 6 18 L 154 6", { fill = "none", stroke = palette.red.bottom, stroke_width = 5 }),
    }),
    chest = { icon = "wrapped-gift", size = 120 },
}
