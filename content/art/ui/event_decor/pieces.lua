-- The pieces of the decor events' pictures, which a star reveals one by one, and the marks of their empty places.
local svg = require("kit.svg")
local palette = require("kit.palette")

local sprites = {
    place = svg.sprite(180, 180, {
        svg.rect(6, 6, 168, 168, 28, { fill = "#f3e3c0", stroke = palette.edge, stroke_width = 5,
            stroke_dasharray = "16 12" }),
    }),
    star_mark = { icon = "glowing-star", size = 72 },
}

local PIECES = {
    terrace = { "fountain", "house-with-garden", "ferris-wheel", "sailboat", "carousel-horse", "rose",
        "potted-plant" },
    winter = { "hut", "evergreen-tree", "snowman", "christmas-tree", "sled", "ice-skate", "red-paper-lantern" },
}

for theme, icons in pairs(PIECES) do
    for index, icon in ipairs(icons) do
        sprites[theme .. "_" .. index] = { icon = icon, size = 170 }
    end
end

return sprites
