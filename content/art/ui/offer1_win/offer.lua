-- The one-pack offer: a present on a burst of light, and the red seal that carries the discount.
local svg = require("kit.svg")
local palette = require("kit.palette")

--- A star of `points` rays around (c, c), between two radii.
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
    present = { icon = "wrapped-gift", size = 220 },
    seal = svg.sprite(160, 160, {
        shadow = true,
        svg.vertical("seal", { palette.red.top, palette.red.bottom }),
        svg.path(burst(80, 76, 62, 16), { fill = "url(#seal)", stroke = palette.outline, stroke_width = 4 }),
        svg.circle(80, 80, 50, svg.stroke(palette.white, 3, 0.6)),
    }),
    rays = svg.sprite(360, 360, {
        svg.radial("rays", { { 0, "#fff6c8", 1 }, { 0.6, "#ffe08a", 0.55 }, { 1, "#ffe08a", 0 } }),
        svg.path(burst(180, 180, 60, 12), "url(#rays)"),
    }),
}
