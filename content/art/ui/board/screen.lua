-- What stands around the main board: the orders with their customers, the bag and the shade of a resting emitter.
local svg = require("kit.svg")
local palette = require("kit.palette")

local function order_card(face, edge, lip)
    return svg.sprite(128, 130, {
        svg.vertical("face", face),
        svg.blur("soft", 1.6),
        svg.rect(4, 7, 120, 120, 26, { fill = palette.outline, opacity = 0.3, filter = "url(#soft)" }),
        svg.rect(4, 5, 120, 120, 26, lip),
        svg.rect(4, 2, 120, 120, 26, edge),
        svg.rect(8, 6, 112, 112, 22, "url(#face)"),
        svg.rect(9.5, 7.5, 109, 109, 20.5, svg.stroke(palette.white, 2.5, 0.75)),
    })
end

local sprites = {
    tasks_cell = order_card({ palette.cream, palette.cream_deep }, palette.edge, palette.edge_deep),
    tasks_cell_complete = order_card({ "#e4fbc4", "#bdee8c" }, palette.green.bottom, palette.green.lip),
    bag = { icon = "backpack", size = 84 },
    video = { icon = "clapper-board", size = 56 },
    emitter_shade = svg.sprite(104, 100, { svg.rect(0, 0, 104, 100, 19, palette.white) }),
}
for number, icon in ipairs(require("scenes.merge_game._customers")) do
    sprites["customer_" .. number] = { icon = icon, size = 140 }
end
return sprites
