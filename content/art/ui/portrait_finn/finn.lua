local portraits = require("kit.portraits")
local svg = require("kit.svg")

local GOLD = "#ffd45a"

return portraits.group("finn", {
    icon = "old-man-medium-light-skin-tone",
    head = { 6.5, 1.4, 19 },
    mouth = { 16, 15.8 },
    behind = {
        portraits.shoulders("#3f6fc4", "#24438a"),
        svg.path("M11.6 18L16 27 20.4 18z", "#ffffff"),
        svg.path("M13.1 20.7h5.8M14.1 22.7h3.8M15.1 24.7h1.8", svg.stroke("#4aa8f0", 0.8)),
        svg.circle(11.6, 25, 0.7, GOLD),
        svg.circle(20.4, 25, 0.7, GOLD),
        svg.circle(11.6, 28, 0.7, GOLD),
        svg.circle(20.4, 28, 0.7, GOLD),
    },
    before = {
        svg.vertical("cap", { "#ffffff", "#d9d6e8" }),
        svg.path("M9.6 6.4C6.2 3.6 10.6 1.2 16 1.2S25.8 3.6 22.4 6.4z", "url(#cap)"),
        svg.rect(9.4, 5.6, 13.2, 1.9, 0.6, "#2f55a6"),
        svg.path("M9.5 7.1H22.5C21 9.5 11 9.5 9.5 7.1z", "#1d2b52"),
        svg.circle(16, 4.7, 1.25, { fill = GOLD, stroke = "#e0981c", stroke_width = 0.3 }),
    },
})
