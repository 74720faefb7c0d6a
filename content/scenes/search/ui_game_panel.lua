-- The strip along the bottom of a search: four tasks, the bag of three quest items and the hint button.
-- The location fills the tasks and the bag; the panel's background tells the search what it covers.
local kit = require("kit")
local scenes = require("kit.scenes")

local HEIGHT, TASK_WIDTH, TASK_HEIGHT, SLOT, SLOT_STEP = 250, 210, 60, 96, 106
local TASK_LEFT, TASK_TOP, TASK_STEP_X, TASK_STEP_Y = 28, -36, 220, 70

local function task(index)
    local column, row = index % 2, index // 2
    return kit.text {
        name = "task_" .. index, anchor = "top_left", width = TASK_WIDTH, height = TASK_HEIGHT,
        x = TASK_LEFT + column * TASK_STEP_X, y = TASK_TOP - row * TASK_STEP_Y, font_size = 34,
        components = { { class = "TaskTextBase" } },
        -- Where the tutorial's hand points at the task from above, clear of its words.
        kit.node { name = "pointer", anchor = "top", width = 1, height = 1, y = 6 },
    }
end

local function slot(index)
    return kit.image {
        name = "slot_back_" .. index, sprite = "inset", size = SLOT, anchor = "top_right",
        x = -28 - (2 - index) * SLOT_STEP, y = -30,
        kit.icon {
            name = "slot_" .. index, size = SLOT - 16, raycast = true,
            components = { { class = "PanelInventoryItem" } },
        },
        -- Where the tutorial's hand points at what the slot holds from above, leaving it in view.
        kit.node { name = "pointer", anchor = "top", width = 1, height = 1, y = 4 },
    }
end

local tasks, slots = {}, {}
for index = 0, 3 do
    tasks[#tasks + 1] = "task_" .. index
end
for index = 0, 2 do
    slots[#slots + 1] = "slot_" .. index
end

return kit.with_resources(scenes.root {
    name = "ui_game_panel",
    scenes.canvas {
        order = 10,
        kit.node {
            name = "panel", anchor = "bottom", width = 810, height = HEIGHT,
            class = "GamePanel",
            kit.panel {
                name = "back", stretch = true, raycast = true, components = { { class = "GamePanelOutline" } },
            },
            kit.node {
                name = "tasks", stretch = true, class = "PanelContentBase", fields = { items = tasks },
                task(0), task(1), task(2), task(3),
            },
            kit.node {
                name = "inventory", stretch = true, class = "PanelContentBase", fields = { items = slots },
                slot(0), slot(1), slot(2),

            },
            -- The panel's rim and its rounded corners lie inside its rectangle: the caption and the hint keep clear of
            -- them, as the tasks and the slots do at the top.
            kit.text {
                name = "caption", key = "BAG", style = "soft", font_size = 28, anchor = "bottom_left",
                x = 38, y = 36, width = 600, height = 40, align = "Left",
            },
            kit.icon_button { name = "hint", icon = "glyph_question", color = "orange", size = 84,
                anchor = "bottom_right", x = -34, y = 30 },
            kit.node { name = "templates", active = false },
        },
    },
})
