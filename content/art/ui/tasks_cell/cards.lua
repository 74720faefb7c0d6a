-- The card of a task on a merge-event board: sky blue while it waits, green once the board holds its item.
local items = require("kit.items")
local palette = require("kit.palette")

return {
    tasks_cell = items.order_card({ "#eef8ff", "#cfe8fb" }, palette.blue.bottom, palette.blue.lip),
    tasks_cell_complete = items.order_card({ "#e4fbc4", "#bdee8c" }, palette.green.bottom, palette.green.lip),
}
