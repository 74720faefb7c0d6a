-- What stands around the main board: the orders with their customers, the bag and the shade of a resting emitter.
local items = require("kit.items")
local palette = require("kit.palette")
local svg = require("kit.svg")

local sprites = {
    tasks_cell = items.order_card({ palette.cream, palette.cream_deep }, palette.edge, palette.edge_deep),
    tasks_cell_complete = items.order_card({ "#e4fbc4", "#bdee8c" }, palette.green.bottom, palette.green.lip),
    bag = { icon = "backpack", size = 84 },
    video = { icon = "clapper-board", size = 56 },
    emitter_shade = svg.sprite(104, 100, { svg.rect(0, 0, 104, 100, 19, palette.white) }),
}
for number, icon in ipairs(require("scenes.merge_game._customers")) do
    sprites["customer_" .. number] = { icon = icon, size = 140 }
end
return sprites
