-- A bare board of 5 by 4 cells in the middle of the screen, with a row of tasks above it and a shelf below.
local kit = require("kit")
local scenes = require("kit.scenes")

local function board_item(name)
    return kit.node {
        name = name, size = 100, active = false,
        components = {
            {
                class = "UiBoardItemAbstract", icon = "Icon", effects = "Icon", taskMark = "Mark", bubble = "Bubble",
                blocker = "Blocker", blockerLevel = "Number", web = "Web", timerBack = "TimerBack", timer = "Timer",
            },
        },
        kit.icon { name = "Icon", size = 80, components = { { class = "ShaderEffectsUI" } } },
        kit.icon { name = "Blocker", size = 80 },
        kit.icon { name = "Number", size = 20 },
        kit.node { name = "Web", size = 100 },
        kit.node { name = "Bubble", size = 100 },
        kit.node { name = "Mark", size = 20 },
        kit.icon {
            name = "TimerBack", sprite = "rings:bubble_timer_back", size = 24,
            kit.icon { name = "Timer", sprite = "rings:bubble_timer", size = 24 },
        },
    }
end

local function grid(name)
    return kit.grid { name = name, width = 500, height = 400, cell = { 100, 100 }, spacing = 0, columns = 5 }
end

local task_cell = kit.node {
    name = "TaskCell", size = 100, active = false, raycast = true,
    components = {
        { class = "Button", transition = "None" },
        { class = "TaskCellAbstract", taskBoardItem = "TaskItem", taskButton = "TaskCell" },
    },
    kit.node {
        name = "TaskItem", size = 100, components = { { class = "UiBoardTaskItemAbstract", icon = "Icon" } },
        kit.icon { name = "Icon", size = 80 },
    },
}

return kit.with_resources(scenes.root {
    name = "toy_board",
    class = "ToyBoardScene",
    fields = {
        cellBacksContainer = "Backs", cellsContainer = "Cells", itemsContainer = "Items", backButton = "Back",
        cellTemplate = "Cell", evenCellBackTemplate = "CellBack", oddCellBackTemplate = "CellBack",
        itemTemplate = "Item", selection = "Selection", taskBoard = "Tasks",
    },
    scenes.canvas {
        grid("Backs"),
        grid("Cells"),
        kit.scroll {
            name = "Tasks", horizontal = true, y = 400, width = 500, height = 100, spacing = 0,
            components = {
                { class = "ToyTaskBoard", taskCellPrefab = "TaskCell", container = "Content", taskScroll = "Tasks" },
            },
        },
        kit.node { name = "Shelf", y = -400, size = 100, raycast = true },
        kit.tappable { name = "Back", y = -600, size = 100 },
        kit.node { name = "Selection", size = 100, active = false },
        kit.node { name = "Items", stretch = true },

        board_item("Item"),
        task_cell,
        kit.image {
            name = "CellBack", sprite = "cell_light", size = 100, active = false,
            components = { { class = "CellBack" } },
        },
        kit.node {
            name = "Cell", size = 100, active = false, raycast = true,
            components = { { class = "CellAbstract", uiBoardItem = "CellItem" } },
            board_item("CellItem"),
        },
    },
})
