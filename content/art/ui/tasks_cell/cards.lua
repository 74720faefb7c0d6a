-- The card of a task on a merge-event board: sky blue while it waits, green once the board holds its item.
local svg = require("kit.svg")
local palette = require("kit.palette")

local function task_card(face, edge, lip)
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

return {
    tasks_cell = task_card({ "#eef8ff", "#cfe8fb" }, palette.blue.bottom, palette.blue.lip),
    tasks_cell_complete = task_card({ "#e4fbc4", "#bdee8c" }, palette.green.bottom, palette.green.lip),
}
