-- The pieces of a merge board: the view of an item, the cell that holds it and the grid of cells.
local basics = require("kit.basics")
local layouts = require("kit.layouts")

local board = {}

board.CELL = 100
local FRAME = 20

local function check_mark(name, active)
    return basics.icon {
        name = name, sprite = "badge_done", size = 28, anchor = "bottom_right", x = -1, y = 1, active = active,
    }
end

--- Nothing in an item's view takes the pointer, so that a drop finds what lies below. `under` and `over` are its parts
--- behind and in front of the icon, one of which is the task mark. `extra` may give the view more `fields`,
--- `components` and `parts` over the icon.
local function item_view(class, name, under, over, extra)
    extra = extra or {}
    local fields = {
        icon = "Icon", effects = "Icon", taskMark = "TaskMark", web = "Web", bubble = "Bubble",
        blocker = "Blocker", blockerLevel = "BlockerLevel", timerBack = "TimerBack", timer = "Timer",
    }
    for key, value in pairs(extra.fields or {}) do
        fields[key] = value
    end
    return basics.node {
        name = name,
        size = board.CELL,
        class = class,
        fields = fields,
        components = extra.components,
        under,
        basics.icon { size = board.CELL, components = { { class = "ShaderEffectsUI" } } },
        over,
        extra.parts or {},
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

--- The view of that `class` for an item on the move. It has no tile under it to hide the items that it passes over.
function board.item(class, name, extra)
    return item_view(class, name, {}, check_mark("TaskMark", false), extra)
end

--- The template of a cell of that `class`, with an item view of `item_class` and its `extra` parts.
function board.cell(class, item_class, extra)
    return basics.node {
        name = "CellTemplate",
        size = board.CELL,
        raycast = true,
        class = class,
        fields = { uiBoardItem = "Item" },
        item_view(item_class, "Item", basics.image {
            name = "TaskMark", sprite = "cell_marked", stretch = 1, active = false,
            check_mark("Check", true),
        }, {}, extra),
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

--- The marks of an order's view that every board's task shows alike: "Done" once it is served, the "Give" button
--- while the board holds what it wants, and "Show", which tells what it wants.
function board.order_marks()
    return {
        basics.icon { name = "Done", sprite = "badge_done", size = 44, anchor = "bottom_right", x = 4, y = -4 },
        basics.image {
            name = "Give", sprite = "button_small_green", width = 96, height = 46, anchor = "bottom_left",
            x = -95, y = -2, fields = { borderScale = 0.7 },
            basics.text {
                key = "BTN_GIVE", style = "green", font_size = 25,
                stretch = { left = 8, right = 8, top = 2, bottom = 7 }, fields = { wrap = false },
            },
        },
        basics.icon {
            name = "Show", sprite = "badge_blue", size = 32, anchor = "bottom_right", y = 2,
            basics.icon { name = "Sign", sprite = "glyph_info", size = 21, y = 0.5 },
        },
    }
end

--- The `fields` of a board scene: those of every board's scene, for the nodes that `board.grid` and the templates
--- name, with the scene's own `more`.
function board.scene_fields(more)
    local fields = {
        backButton = "Back",
        taskBoard = "Tasks",
        cellBacksContainer = "CellBacks",
        cellsContainer = "Cells",
        itemsContainer = "MovingItems",
        selection = "Selection",
        cellTemplate = "CellTemplate",
        itemTemplate = "ItemTemplate",
        evenCellBackTemplate = "LightCellTemplate",
        oddCellBackTemplate = "DarkCellTemplate",
    }
    for key, value in pairs(more) do
        fields[key] = value
    end
    return fields
end

return board
