-- The garden shed by day: plank walls, a window on the garden, a workbench and a floor of boards. SVG's y runs down.
local svg = require("kit.svg")
local scenery = require("art.sprites.areas._scenery")

local inked = scenery.inked

local WIDTH, HEIGHT = 1080, 1440

local function planks()
    return scenery.times(12, function(index)
        local shade = index % 2 == 0 and "#c7905a" or "#b98150"
        local x = index * 90
        return svg.rect(x, 0, 90, 1180, 0, shade)
            .. svg.path(("M%d 0V1180"):format(x), svg.stroke("#8d5a2b", 4, 0.7))
            .. svg.circle(x + 45, 120 + (index * 173) % 900, 5, "#8d5a2b")
    end)
end

local function window()
    return svg.rect(600, 90, 360, 270, 18, inked("#8d5a2b", 6))
        .. svg.vertical("view", { "#7cc8f8", "#d9f1fc" })
        .. svg.rect(622, 110, 316, 230, 8, "url(#view)")
        .. svg.path("M622 280Q700 240 780 270T938 250V340H622z", "#8fdc4a")
        .. svg.circle(880, 160, 30, "#fff3a6")
        .. svg.path("M780 110V340M622 225H938", svg.stroke("#8d5a2b", 12))
end

local function shelf(x, y, width)
    return svg.rect(x, y, width, 26, 6, inked("#a86e3c", 4))
        .. svg.path(("M%d %dl30 50M%d %dl-30 50"):format(x + 40, y + 26, x + width - 40, y + 26),
            svg.stroke("#6f431d", 10))
end

local function pegboard()
    return svg.rect(110, 640, 420, 300, 14, inked("#e3c391", 5))
        .. scenery.times(40, function(index)
            return svg.circle(140 + (index % 10) * 40, 670 + (index // 10) * 70, 5, "#b9834a")
        end)
end

local function workbench()
    return svg.rect(60, 880, 720, 40, 8, inked("#9a6334", 5))
        .. svg.rect(90, 920, 36, 240, 4, inked("#7d4c25", 4))
        .. svg.rect(714, 920, 36, 240, 4, inked("#7d4c25", 4))
        .. svg.rect(126, 1040, 588, 20, 4, inked("#8d5a2b", 3))
end

local function floor()
    return svg.rect(0, 1160, WIDTH, 280, 0, "#8d5a2b")
        .. scenery.times(7, function(index)
            return svg.path(("M0 %dH%d"):format(1190 + index * 40, WIDTH), svg.stroke("#6f431d", 4, 0.8))
        end)
        .. svg.rect(0, 1150, WIDTH, 18, 0, "#6f431d")
end

return svg.sprite(WIDTH, HEIGHT, {
    scale = 0.5,
    svg.rect(0, 0, WIDTH, HEIGHT, 0, "#b98150"),
    planks(),
    svg.radial("light", { { 0, "#fff4c8", 0.55 }, { 1, "#fff4c8", 0 } }),
    svg.circle(780, 300, 520, "url(#light)"),
    window(),
    pegboard(),
    shelf(80, 420, 420),
    shelf(600, 560, 400),
    workbench(),
    floor(),
})
