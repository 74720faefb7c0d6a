-- The pieces of a merge board: the view of an item, the cell that holds it and the grid of cells.
local basics = require("kit.basics")
local layouts = require("kit.layouts")

local board = {}

board.CELL = 100
local FRAME = 20

--- A full item view of that `class`. Nothing in it takes the pointer, so that a drop finds what lies below.
function board.item(class, name)
    return basics.node {
        name = name or "Item",
        size = board.CELL,
        class = class,
        fields = {
            icon = "Icon", effects = "Icon", taskMark = "TaskMark", web = "Web", bubble = "Bubble",
            blocker = "Blocker", blockerLevel = "BlockerLevel", timerBack = "TimerBack", timer = "Timer",
        },
        basics.image {
            name = "TaskMark", sprite = "cell_marked", stretch = 1, active = false,
            basics.icon { name = "Check", sprite = "badge_done", size = 28, anchor = "bottom_right", x = -1, y = 1 },
        },
        basics.icon { size = board.CELL, components = { { class = "ShaderEffectsUI" } } },
        basics.icon { name = "Web", sprite = "board:web", size = board.CELL, active = false },
        basics.icon { name = "Bubble", sprite = "board:bubble", size = board.CELL, active = false },
        basics.icon { name = "Blocker", size = board.CELL, active = false },
        basics.icon { name = "BlockerLevel", size = board.CELL, active = false },
        basics.icon {
            name = "TimerBack", sprite = "board:bubble_timer_back", size = 32, anchor = "top_right", active = false,
            basics.icon {
                name = "Timer", sprite = "board:bubble_timer", size = 22,
                fields = { type = "Filled", fillMethod = "Radial" },
            },
        },
    }
end

--- The template of a cell of that `class`, with an item view of `item_class`.
function board.cell(class, item_class)
    return basics.node {
        name = "CellTemplate",
        size = board.CELL,
        raycast = true,
        class = class,
        fields = { uiBoardItem = "Item" },
        board.item(item_class),
    }
end

function board.cell_back(name, sprite)
    return basics.node {
        name = name,
        size = board.CELL,
        class = "CellBack",
        fields = { image = "Back" },
        basics.image { name = "Back", sprite = sprite, stretch = 0.5 },
    }
end

--- The frame with the grids "CellBacks" and "Cells", and the hidden "Selection" over them. `top` is its distance
--- from the top of its parent.
function board.grid(columns, rows, top)
    local width, height = columns * board.CELL, rows * board.CELL
    local function grid(name)
        return layouts.grid {
            name = name, width = width, height = height, cell = { board.CELL, board.CELL }, columns = columns,
            spacing = 0,
        }
    end
    return basics.node {
        name = "Board", anchor = "top", y = -top, width = width + 2 * FRAME, height = height + 2 * FRAME,
        basics.panel { name = "Frame", sprite = "frame", stretch = { left = -2, right = -2, top = 2, bottom = -7 } },
        grid("CellBacks"),
        grid("Cells"),
        basics.image { name = "Selection", sprite = "cell_selected", size = board.CELL + 4, active = false },
    }
end

return board
