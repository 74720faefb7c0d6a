local portraits = require("kit.portraits")
local svg = require("kit.svg")

return portraits.group("rose", {
    icon = "old-woman-light-skin-tone",
    head = { 6.5, 1.4, 19 },
    mouth = { 16, 16.35 },
    behind = {
        portraits.shoulders("#c79bf2", "#8e5fd0"),
        svg.path("M16 19C14 23 9.5 22 10.4 18.4L16 17 21.6 18.4C22.5 22 18 23 16 19z", "#fff6ea"),
        svg.circle(16, 21.4, 1.1, { fill = "#ff6f8b", stroke = "#ffd45a", stroke_width = 0.35 }),
        svg.circle(16, 24.6, 0.55, "#f3e6ff"),
        svg.circle(16, 27.4, 0.55, "#f3e6ff"),
    },
})
