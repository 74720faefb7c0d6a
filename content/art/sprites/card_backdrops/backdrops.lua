-- The landscapes behind the list of collections and behind an opening chest.
local svg = require("kit.svg")
local palette = require("kit.palette")

local function landscape(sky, hills, in_sky, on_ground)
    return svg.sprite(810, 1440, {
        scale = 0.6,
        svg.vertical("sky", sky),
        svg.vertical("meadow", { hills[2], hills[3] }),
        svg.rect(0, 0, 810, 1440, 0, "url(#sky)"),
        in_sky,
        svg.path("M0 1010q150-110 360-30t450-40V1440H0z", hills[1]),
        svg.path("M0 1120q400-130 810 0V1440H0z", "url(#meadow)"),
        on_ground,
    })
end

local function cloud(x, y, scale)
    return svg.element("g", {
        transform = ("translate(%s %s) scale(%s)"):format(x, y, scale),
        opacity = 0.85,
        svg.ellipse(0, 0, 110, 34, palette.white),
        svg.circle(-40, -26, 42, palette.white),
        svg.circle(26, -36, 52, palette.white),
    })
end

local function stars()
    local parts = {}
    for index = 1, 60 do
        local x, y = index * index * 137 % 810, index * 331 % 800
        parts[index] = svg.circle(x, y, 1.5 + index % 3, { fill = "#fff6d0", opacity = 0.9 - y / 1000 })
    end
    return table.concat(parts)
end

local function trees()
    return svg.icon("deciduous-tree", -30, 900, 210) .. svg.icon("evergreen-tree", 660, 910, 190)
        .. svg.icon("tulip", 50, 1210, 84) .. svg.icon("blossom", 680, 1220, 80)
end

return {
    day = landscape({ "#58bdf7", "#bfe8ff", "#e8f8ff" }, { "#a8dc8a", "#86cd56", "#56a834" },
        cloud(110, 210, 0.8) .. cloud(720, 170, 0.6) .. cloud(640, 620, 1), ""),
    dusk = landscape({ "#33308a", "#7350b8", "#f08fa0", "#ffd08a", "#ffd08a" }, { "#6f9f68", "#74bb4e", "#2f7a38" },
        stars(), trees()),
}
