local svg = require("kit.svg")
local palette = require("kit.palette")

--- The round badge behind a player's level.
local function level_badge()
    return svg.sprite(64, 64, {
        svg.vertical("face", { palette.blue.top, palette.blue.bottom }),
        svg.circle(32, 33, 29, palette.blue.lip),
        svg.circle(32, 31, 29, "url(#face)"),
        svg.circle(32, 31, 26, svg.stroke(palette.white, 2.5, 0.6)),
    })
end

return {
    lb_place1_medal = { icon = "1st-place-medal", size = 80 },
    lb_place2_medal = { icon = "2nd-place-medal", size = 80 },
    lb_place3_medal = { icon = "3rd-place-medal", size = 80 },
    level_badge = level_badge(),
    globe = { icon = "globe-showing-europe-africa", size = 56 },
    home = { icon = "house", size = 56 },
    error = { icon = "cloud-with-rain", size = 120 },
}
