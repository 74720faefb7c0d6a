-- The cottage garden at noon.
local svg = require("kit.svg")
local scenery = require("art.sprites.areas._scenery")

local inked, placed, standing = scenery.inked, scenery.placed, scenery.standing

local function rainbow(x, y, radius)
    local colors = { "#ff8a8a", "#ffc46b", "#fff48a", "#9be88a", "#8ac8ff", "#c3a2ff" }
    return scenery.times(#colors, function(index)
        return svg.circle(x, y, radius - index * 13, svg.stroke(colors[index + 1], 13.5, 0.5))
    end)
end

local function fence(x, y, count)
    local length = count * 34
    return svg.rect(x - 8, y - 48, length + 4, 9, 3, inked("#f1e2c6", 2.5))
        .. svg.rect(x - 8, y - 22, length + 4, 9, 3, inked("#f1e2c6", 2.5))
        .. scenery.times(count, function(index)
            return svg.path(("M%d %dv-56l11-14 11 14v56z"):format(x + index * 34, y), inked("#fffaf0", 2.5))
        end)
end

local function bed(x, y, width, crops)
    local step = (width - 20) / #crops
    return svg.rect(x, y + 8, width, 44, 20, "#6e4526") .. svg.rect(x, y, width, 42, 20, "#96633a")
        .. scenery.times(#crops, function(index)
            return placed(crops[index + 1], x + 10 + step * (index + 0.5), y + 30, 66)
        end)
end

local function tuft(x, y, index)
    if index % 3 > 0 then
        return svg.path(("M%d %dl-6-12m10 12v-17m4 17l7-12"):format(x, y), svg.stroke("#3f942b", 3, 0.45))
    end
    local color = index % 2 == 0 and "#ffffff" or "#ffd0e4"
    return scenery.times(5, function(petal)
        local angle = petal * 2 * math.pi / 5
        return svg.circle(x + 5.5 * math.sin(angle), y - 5.5 * math.cos(angle), 4, color)
    end) .. svg.circle(x, y, 3, "#ffc933")
end

local LANE = "M388 830C420 930 318 980 322 1090S392 1280 236 1440H626C640 1300 512 1220 500 1110S548 930 462 830z"

return table.concat {
    scenery.sky(760, { "#56b6f6", "#9bd7fb", "#e6f6fc" }),
    scenery.sun(650, 290, 240),
    rainbow(250, 690, 380),
    scenery.cloud(130, 250, 0.95),
    scenery.cloud(430, 180, 0.5),
    scenery.cloud(640, 420, 0.7),
    scenery.bird(560, 250, 0.7, "#ffffff"),
    scenery.bird(512, 286, 0.5, "#ffffff"),
    svg.path("M0 590Q120 500 280 580T560 560T810 540V800H0z", "#b9e2c4"),
    svg.path("M0 660Q170 560 380 640T810 610V900H0z", "#a8dd86"),
    standing("evergreen-tree", 70, 650, 110),
    standing("evergreen-tree", 150, 630, 80),
    standing("ewe", 590, 676, 54),
    standing("deciduous-tree", 690, 680, 140),
    standing("evergreen-tree", 778, 690, 100),
    svg.vertical("meadow", { "#98da5c", "#4ca734" }),
    svg.path("M0 760Q200 690 420 725T810 745V1440H0z", "url(#meadow)"),
    scenery.scatter(84, 10, 840, 790, 590, tuft),
    fence(4, 792, 8),
    fence(574, 800, 7),
    svg.vertical("lane", { "#f6e6b8", "#ecd091" }),
    svg.path(LANE, { fill = "url(#lane)", stroke = "#d9bd7c", stroke_width = 6 }),
    scenery.scatter(13, 368, 900, 104, 380, function(x, y, index)
        return svg.ellipse(x, y, 9 + index % 3 * 4, 5 + index % 3, "#dcc084")
    end),
    standing("house-with-garden", 410, 866, 340),
    standing("deciduous-tree", 110, 900, 230),
    placed("red-apple", 76, 790, 36),
    placed("red-apple", 142, 812, 36),
    placed("red-apple", 122, 750, 32),
    standing("fountain", 676, 960, 170),
    standing("cat", 268, 968, 100),
    bed(22, 1010, 250, { "carrot", "leafy-green", "carrot", "strawberry" }),
    svg.ellipse(668, 1054, 116, 50, { fill = "#6cc8f2", stroke = "#d9ecb4", stroke_width = 9 }),
    svg.path("M600 1066q14 8 28 0M690 1082q14 8 28 0", svg.stroke("#ffffff", 4, 0.7)),
    placed("duck", 650, 1064, 76),
    placed("lotus", 736, 1070, 50),
    standing("sunflower", 214, 1200, 116),
    standing("sunflower", 290, 1256, 96),
    placed("honeybee", 290, 1128, 44),
    standing("tulip", 566, 1190, 84),
    standing("tulip", 622, 1246, 96),
    placed("butterfly", 560, 880, 50),
}
