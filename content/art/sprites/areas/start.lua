-- The cottage on the hill, behind the first loading screen. The sky is kept clear for the logo.
local svg = require("kit.svg")
local scenery = require("art.sprites.areas._scenery")

local cloud, standing = scenery.cloud, scenery.standing

return {
    start = svg.sprite(810, 1440, {
        svg.vertical("meadow", { "#9bdb5f", "#4ca734" }),
        svg.vertical("lane", { "#f6e6b8", "#ecd091" }),
        scenery.sky(900, { "#56b6f6", "#9bd7fb", "#e6f6fc" }),
        scenery.sun(660, 640, 300),
        cloud(110, 600, 0.9),
        cloud(720, 70, 0.7),
        cloud(70, 70, 0.5),
        cloud(690, 610, 0.55),
        svg.path("M0 790 Q150 690 340 770 T810 740 V1000 H0Z", "#b4e29a"),
        standing("evergreen-tree", 90, 810, 130),
        standing("deciduous-tree", 730, 830, 150),
        standing("evergreen-tree", 640, 820, 100),
        svg.path("M0 900 Q200 820 420 860 T810 880 V1440 H0Z", "url(#meadow)"),
        svg.path("M392 950 C440 1060 290 1100 320 1220 S330 1370 210 1440 H640 C640 1330 520 1280 510 1200 "
            .. "S560 1050 462 950Z", "url(#lane)"),
        standing("house-with-garden", 410, 980, 340),
        standing("deciduous-tree", 120, 1020, 240),
        standing("fountain", 690, 1050, 170),
        standing("cat", 250, 1110, 104),
        standing("rooster", 610, 1170, 100),
        standing("sunflower", 70, 1210, 120),
        standing("sunflower", 160, 1270, 104),
        standing("tulip", 750, 1240, 104),
        standing("tulip", 684, 1300, 88),
        standing("mushroom", 70, 1350, 70),
    }),
}
