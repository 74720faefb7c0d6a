-- The pier and the lighthouse, towards evening.
local svg = require("kit.svg")
local scenery = require("art.sprites.areas._scenery")

local inked, placed, standing, times = scenery.inked, scenery.placed, scenery.standing, scenery.times

local HORIZON = 620

--- Its foot is at the origin.
local function lighthouse()
    local function half_width(height)
        return 66 - height * 0.08
    end
    return {
        svg.element("linearGradient", {
            id = "beam",
            svg.element("stop", { offset = 0, stop_color = "#fff6b8", stop_opacity = 0 }),
            svg.element("stop", { offset = 1, stop_color = "#fff6b8", stop_opacity = 0.8 }),
        }),
        svg.path("M0-352L-600-470V-270z", "url(#beam)"),
        times(5, function(band)
            local low, high = band * 62, band * 62 + 62
            local outline = ("M%f %dL%f %dH%fL%f %dz"):format(-half_width(low), -low, -half_width(high), -high,
                half_width(high), half_width(low), -low)
            return svg.path(outline, band % 2 == 0 and "#f0604f" or "#fffaf0")
        end),
        svg.path("M30 0L18-310H41L66 0z", { fill = "#5b2a4a", opacity = 0.14 }),
        svg.path("M-66 0L-41-310H41L66 0z", inked("none")),
        svg.path("M-18 0v-34a18 18 0 0 1 36 0V0z", inked("#8d5a2b", 3)),
        svg.rect(-10, -110, 20, 32, 10, inked("#7cc0ea", 3)),
        svg.rect(-10, -234, 20, 32, 10, inked("#7cc0ea", 3)),
        svg.rect(-32, -382, 64, 66, 4, inked("#ffe27a")),
        svg.circle(0, -352, 17, "#ffffff"),
        svg.rect(-56, -322, 112, 16, 6, inked("#3f6fc4")),
        svg.path("M-46-380Q0-446 46-380z", inked("#f0604f")),
        svg.circle(0, -419, 7, inked("#ffd45a", 3)),
    }
end

--- Planks that widen towards the viewer, between two rows of posts.
local function pier()
    local function edges(y)
        local spread = (y - 850) * 0.2
        return 318 - spread, 446 + spread
    end
    local y = 850
    local planks = times(16, function(index)
        local top, bottom = y, y + 16 + index * 3
        local left, right = edges(top)
        local near_left, near_right = edges(bottom)
        y = bottom
        return svg.path(("M%f %dH%fL%f %dH%fz"):format(left, top, right, near_right, bottom, near_left),
            { fill = ({ "#d9a066", "#e3b078", "#d19659" })[index % 3 + 1], stroke = "#8d5a2b", stroke_width = 3 })
    end)
    return planks .. times(6, function(index)
        local foot, scale = ({ 868, 980, 1130 })[index // 2 + 1], 0.7 + index // 2 * 0.2
        return scenery.at(select(index % 2 + 1, edges(foot)), foot, scale, {
            svg.rect(-14, -62, 28, 84, 9, inked("#a8683a", 3)),
            svg.ellipse(0, -56, 12, 6, "#e3b078"),
            svg.path("M-14-34q14 7 28 0m-28 9q14 7 28 0", svg.stroke("#f6e6c4", 5)),
        })
    end)
end

local SHORE = "M0 1090Q140 1040 300 1100T600 1110T810 1060"

return table.concat {
    scenery.sky(HORIZON, { "#4f9fea", "#a5cdf5", "#ffd3c0", "#ffe3a3" }),
    scenery.sun(230, 570, 300),
    svg.circle(230, 590, 62, "#fff6c8"),
    scenery.cloud(130, 230, 0.85, "#fff4f0"),
    scenery.cloud(470, 170, 0.5, "#fff4f0"),
    scenery.cloud(420, 500, 0.45, "#fff0e0"),
    scenery.bird(330, 300, 1, "#ffffff"),
    scenery.bird(400, 262, 0.7, "#ffffff"),
    scenery.bird(90, 410, 0.7, "#ffffff"),
    svg.path("M-20 622Q50 556 130 622z", "#9fb2d9"),
    svg.vertical("sea", { "#4a9fe0", "#3fb8e6", "#7fe3e0" }),
    svg.rect(0, HORIZON, 810, 540, 0, "url(#sea)"),
    times(6, function(index)
        local width = 130 - index * 18
        return svg.rect(230 - width / 2 + index % 2 * 12 - 6, 628 + index * 16, width, 6, 3,
            { fill = "#fff3c4", opacity = 0.8 - index * 0.1 })
    end),
    scenery.scatter(38, -20, 670, 820, 400, function(x, y)
        local ripple = svg.path("M0 0q11 10 22 0q11 10 22 0", svg.stroke("#ffffff", 4, 0.5))
        return scenery.at(x, y, (y - 420) / 560, { ripple })
    end),
    placed("ferry", 420, 668, 96),

    svg.ellipse(700, 826, 210, 26, { fill = "#ffffff", opacity = 0.55 }),
    svg.path("M510 822L536 764 580 736H830V836Q660 852 510 822z", inked("#a9a2ad")),
    svg.path("M586 780l-14 44M668 790l10 44M756 784l-10 50", svg.stroke("#7f7888", 4)),
    svg.path("M548 756Q590 700 700 704T830 700V776Q770 796 720 776T620 778Q570 786 548 756z", inked("#86cf55")),
    standing("evergreen-tree", 782, 750, 130),
    scenery.at(666, 752, 1, lighthouse()),

    placed("spouting-whale", 86, 776, 104),
    svg.ellipse(160, 968, 116, 16, { fill = "#ffffff", opacity = 0.5 }),
    placed("sailboat", 160, 984, 236),
    placed("dolphin", 600, 980, 108),
    placed("ring-buoy", 734, 1000, 70),
    svg.vertical("sand", { "#fbe9bb", "#efcf8e" }),
    svg.path(SHORE, svg.stroke("#ffffff", 34, 0.75)),
    svg.path(SHORE .. "V1440H0z", "url(#sand)"),
    scenery.scatter(40, 0, 1150, 810, 290, function(x, y, index) return svg.circle(x, y, 2 + index % 3, "#dcb876") end),
    pier(),
    standing("fishing-pole", 392, 900, 96),
    standing("cat", 356, 1030, 92),
    standing("anchor", 446, 1200, 104),
    standing("crab", 596, 1196, 84),
    standing("spiral-shell", 206, 1176, 56),
    standing("bucket", 592, 1268, 60),
}
