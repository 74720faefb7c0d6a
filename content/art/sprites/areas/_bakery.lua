-- The bakery on the village square, early in the morning.
local svg = require("kit.svg")
local scenery = require("art.sprites.areas._scenery")

local inked, placed, standing, times = scenery.inked, scenery.placed, scenery.standing, scenery.times

local STREET = 920
local FLAGS = { "#ff7d6b", "#ffd45a", "#7fd45a", "#62c6ff", "#c79bf2" }

local function window(x, y, width, height)
    return svg.rect(x, y, width, height, 8, inked("url(#glass)"))
        .. svg.path(("M%s %sv%sM%s %sh%s"):format(x + width / 2, y + 4, height - 8, x + 4, y + height / 2, width - 8),
            svg.stroke("#fffaf0", 5))
end

local function neighbour(x, top, wall, roof)
    return svg.rect(x, top, 190, STREET - top, 0, inked(wall))
        .. svg.path(("M%d %dl109-104 109 104z"):format(x - 14, top + 4), inked(roof))
        .. times(4, function(index) return window(x + 26 + index % 2 * 82, top + 44 + index // 2 * 130, 56, 78) end)
end

local function upper_window(x)
    return svg.rect(x - 24, 528, 136, 96, 6, inked("#5fb6a6", 3)) .. window(x, 524, 88, 100)
        .. times(3, function(index)
            return placed(index == 1 and "blossom" or "hibiscus", x + 10 + index * 34, 634, 44)
        end)
        .. svg.rect(x - 12, 622, 112, 24, 6, inked("#a8683a", 3))
end

local function awning(x, y, stripes)
    return times(stripes, function(index)
        local outline = ("M%d %dh44l%d 58a24 20 0 0 1-48 0z"):format(x + index * 44, y, (index + 1) * 4 - stripes * 2)
        return svg.path(outline, inked(index % 2 == 0 and "#f0604f" or "#fffaf0", 3))
    end)
end

--- Rows of stones that grow towards the viewer.
local function cobbles()
    local shades, y = { "#f0d9b5", "#e6c9a0", "#f5e2c4", "#e9cfae" }, STREET + 30
    return times(12, function(row)
        local width, height, top = 54 + row * 6, 22 + row * 3, y
        y = y + height + 5
        return times(16, function(column)
            local x = (column - 1 + row % 2 / 2) * (width + 6)
            return svg.rect(x, top, width, height, height / 2.4, shades[(column * column + row * 3) % #shades + 1])
        end)
    end)
end

local function bunting(y, sag)
    return svg.path(("M-10 %dQ405 %d 820 %d"):format(y, y + 2 * sag, y), svg.stroke("#8d5a2b", 3))
        .. times(13, function(index)
            local share = (index + 0.5) / 13
            local place = ("translate(%f %f) rotate(%f)"):format(-10 + 830 * share, y + 4 * sag * share * (1 - share),
                math.deg(math.atan(4 * sag * (1 - 2 * share) / 830)))
            local flag = svg.path("M-22 0h44L0 50z", inked(FLAGS[index % #FLAGS + 1], 2))
            return svg.element("g", { transform = place, flag })
        end)
end

local function table_of(x, y, cloth, treats)
    return scenery.shadow(x, y + 104, 84)
        .. svg.path(("M%d %dv62l-36 20h86l-36-20v-62z"):format(x - 7, y + 22), inked("#8d5a2b", 3))
        .. svg.path(("M%d %dv26q96 58 192 0v-26z"):format(x - 96, y), inked(cloth, 3))
        .. svg.ellipse(x, y, 96, 28, inked("#fffaf0", 3))
        .. placed(treats[1], x - 36, y + 14, 82) .. placed(treats[2], x + 44, y + 16, 66)
end

return table.concat {
    scenery.sky(STREET, { "#74bdf2", "#ffd9c2", "#ffe9b0" }),
    scenery.sun(110, 400, 300),
    scenery.cloud(690, 330, 0.75, "#fff4ee"),
    scenery.cloud(200, 320, 0.5, "#fff4ee"),
    svg.vertical("glass", { "#bfe8fb", "#7cc0ea" }),
    svg.vertical("shop", { "#ffe9a8", "#ffc46b" }),
    svg.vertical("plaster", { "#fff3dc", "#fbd9a8" }),
    svg.vertical("tiles", { "#f0805a", "#cf5238" }),
    neighbour(-40, 590, "#cfe6f5", "#7a8fc9"),
    neighbour(660, 560, "#f9cfd6", "#a9749f"),

    times(4, function(index)
        return svg.circle(548 + index * 16 - index % 2 * 14, 326 - index * 30, 16 + index * 6,
            { fill = "#ffffff", opacity = 0.85 - index * 0.15 })
    end),
    svg.rect(516, 356, 58, 110, 4, inked("#c9714b")),
    svg.rect(507, 344, 76, 22, 6, inked("#e59468")),
    svg.rect(160, 490, 490, STREET - 490, 0, inked("url(#plaster)")),
    svg.path("M128 500L214 392H596L682 500z", inked("url(#tiles)")),
    times(3, function(row)
        local scallops = ("q18 20 36 0"):rep(11 + row)
        return svg.path(("M%d %d%s"):format(207 - row * 18, 416 + row * 27, scallops), svg.stroke("#a83e2a", 3, 0.6))
    end),
    upper_window(206),
    upper_window(516),
    svg.circle(405, 580, 64, inked("#a8683a")),
    svg.circle(405, 580, 53, "#fffaf0"),
    placed("pretzel", 405, 628, 94),
    svg.rect(160, 876, 490, STREET - 876, 0, inked("#d9976a")),
    svg.rect(186, 716, 290, 166, 10, inked("url(#shop)")),
    svg.rect(188, 812, 286, 8, 0, "#a8683a"),
    times(4, function(index)
        return placed(({ "bread", "croissant", "baguette-bread", "bagel" })[index + 1], 228 + index * 69, 818, 62)
            .. placed(({ "cupcake", "pie", "shortcake", "doughnut" })[index + 1], 228 + index * 69, 880, 58)
    end),
    svg.rect(176, 876, 310, 14, 6, inked("#fffaf0", 3)),
    svg.rect(508, 716, 114, STREET - 716, 8, inked("#5fb6a6")),
    svg.rect(526, 764, 78, 70, 8, inked("url(#shop)", 3)),
    svg.rect(526, 856, 78, 46, 6, svg.stroke("#3f8f82", 4)),
    svg.circle(612, 846, 6, inked("#ffd45a", 2)),
    awning(163, 668, 11),

    svg.rect(0, STREET, 810, 1440 - STREET, 0, "#d3b088"),
    cobbles(),
    svg.rect(-10, STREET, 830, 24, 0, inked("#efe4d2", 3)),
    standing("potted-plant", 690, 950, 116),
    standing("deciduous-tree", 70, 968, 200),
    standing("bicycle", 262, 1010, 150),
    standing("cat", 520, 984, 88),
    table_of(664, 1030, "#62c6ff", { "teapot", "shortcake" }),
    table_of(268, 1120, "#ff8672", { "birthday-cake", "hot-beverage" }),
    standing("basket", 88, 1096, 96),
    standing("rooster", 500, 1180, 96),
    standing("baby-chick", 574, 1226, 54),
    standing("front-facing-baby-chick", 440, 1236, 54),
    bunting(140, 60),
}
