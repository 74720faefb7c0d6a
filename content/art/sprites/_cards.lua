-- The pictures of the card collections. Each collection has the groups NAME and NAME_icon, whose files ask this module.
local svg = require("kit.svg")
local palette = require("kit.palette")

local SIDE = 260

-- The edges of the ground, far and near.
local HILLS = { "M0 178q50-34 120-8t140-14", "M0 206q80-26 150-4t110-4" }
local WAVES = { "M0 168q22-16 43 0t43 0t44 0t43 0t44 0t43 0", "M0 206q22 14 43 0t43 0t44 0t43 0t44 0t43 0" }
local TABLE = { "M0 186h260", "M0 232h260" }

local function theme(sky, ground, edges, icons)
    local list = {}
    for icon in icons:gmatch("%S+") do
        list[#list + 1] = icon
    end
    return { sky = sky, ground = ground, edges = edges, icons = list }
end

local THEMES = {
    col_garden = theme({ "#6cc8ff", "#dff6ff" }, { "#9fdc6a", "#68bb3c" }, HILLS,
        "seedling tulip lady-beetle sunflower butterfly rose"),
    col_farm = theme({ "#7fd6f0", "#fff6cf" }, { "#f3d36b", "#8fcb4b" }, HILLS,
        "baby-chick rabbit ewe pig cow horse"),
    col_bakery = theme({ "#ff9fb0", "#ffe9d6" }, { "#e2a869", "#b9783c" }, TABLE,
        "bread croissant pretzel cupcake pie birthday-cake"),
    col_orchard = theme({ "#ffc85c", "#fff6d0" }, { "#b5d95a", "#7ab83a" }, HILLS,
        "red-apple pear cherries peach grapes honey-pot"),
    col_workshop = theme({ "#5cc9b8", "#dcf7ea" }, { "#e2a869", "#b9783c" }, TABLE,
        "hammer thread yarn artist-palette amphora mantelpiece-clock"),
    col_harbour = theme({ "#8fdcff", "#fff3d6" }, { "#4db8f0", "#2b8fe0" }, WAVES,
        "anchor spiral-shell crab tropical-fish sailboat spouting-whale"),
    col_forest = theme({ "#7ccf8a", "#f0fbcf" }, { "#5fae52", "#3d8c45" }, HILLS,
        "mushroom chestnut hedgehog chipmunk owl fox"),
    col_winter = theme({ "#5f8fe8", "#cfe4ff" }, { "#dcebff", "#ffffff" }, HILLS,
        "snowflake gloves hot-beverage sled snowman-without-snow christmas-tree"),
    col_fair = theme({ "#a678f0", "#ffd0e0" }, { "#8fcf6a", "#5cb04a" }, HILLS,
        "balloon lollipop drum circus-tent carousel-horse ferris-wheel"),
}

local function sunburst()
    local rays = { fill = palette.white, opacity = 0.2 }
    for angle = 0, 330, 30 do
        rays[#rays + 1] = svg.path("M130 128l-26-200h52z", { transform = ("rotate(%d 130 128)"):format(angle) })
    end
    return svg.element("g", rays)
end

--- A square picture of the theme's landscape, with `subject` standing in it.
local function picture(style, subject)
    local function ground(layer)
        return svg.path(style.edges[layer] .. "V260H0z", style.ground[layer])
    end
    return svg.sprite(SIDE, SIDE, {
        svg.vertical("sky", style.sky),
        svg.radial("light", { { 0, palette.white, 0.85 }, { 1, palette.white, 0 } }),
        svg.element("clipPath", { id = "corners", svg.rect(0, 0, SIDE, SIDE, 20, palette.white) }),
        svg.element("g", {
            clip_path = "url(#corners)",
            svg.rect(0, 0, SIDE, SIDE, 0, "url(#sky)"),
            sunburst(),
            svg.circle(130, 124, 118, "url(#light)"),
            ground(1),
            ground(2),
            svg.ellipse(130, 226, 74, 11, { fill = palette.outline, opacity = 0.16 }),
            subject,
        }),
        svg.rect(1.5, 1.5, SIDE - 3, SIDE - 3, 19, svg.stroke(palette.edge_deep, 3)),
    })
end

local cards = {}

--- The six cards and the cover.
function cards.pictures(name)
    local style = THEMES[name]
    local icons = style.icons
    local cover = svg.icon(icons[5], 55, 18, 150) .. svg.icon(icons[2], 10, 118, 124)
        .. svg.icon(icons[4], 122, 114, 130)
    local sprites = { [name .. "_image"] = picture(style, cover) }
    for number, icon in ipairs(icons) do
        sprites[name .. "_" .. number] = picture(style, svg.icon(icon, 32, 38, 196))
    end
    return sprites
end

function cards.icons(name)
    local sprites = {}
    for number, icon in ipairs(THEMES[name].icons) do
        sprites[name .. "_" .. number] = { icon = icon, size = 96 }
    end
    return sprites
end

return cards
