-- The row of orders over the board, which starts with the stack of bought items.
local kit = require("kit")
local board = require("kit.board")
local customers = require("scenes.merge_game._customers")

-- Three orders leave room for the next customer's face, which tells that the row goes on.
-- No part of an order may reach into the next one: each overlap costs draw calls.
local WIDTH, HEIGHT = 224, 150

local orders = {}

local function customer_sprites()
    local names = {}
    for number in ipairs(customers) do
        names[number] = "customer_" .. number
    end
    return names
end

--- Only the cell itself takes the pointer: all of it is one button, and one place to drop an item on.
orders.cell = kit.tappable {
    name = "TaskCellTemplate", width = WIDTH, height = HEIGHT, sound = "",
    components = { {
        class = "Game.MergeGames.MergeGame.TaskCell",
        taskBoardItem = "Order", taskButton = ".", customer = "Customer", customerSprites = customer_sprites(),
    } },
    kit.icon { name = "Customer", sprite = "board:customer_1", size = 124, anchor = "left", x = -2, y = 0 },
    kit.node {
        name = "Order", width = 128, height = 130, anchor = "bottom_right", x = -2, y = 4,
        class = "Game.MergeGames.MergeGame.UiTaskBoardItem",
        fields = {
            icon = "Icon", cellBack = "Card", completedMark = "Done", completeButton = "Give", showButton = "Show",
        },
        kit.image { name = "Card", sprite = "board:tasks_cell", stretch = true },
        kit.node { name = "Goods", y = 3, kit.icon { size = 100 } },
        board.order_marks(),
    },
}

local stack = kit.node {
    name = "ItemsStack", width = 124, height = HEIGHT,
    class = "ItemsStack",
    fields = { button = "StackButton", icon = "Icon" },
    kit.tappable {
        name = "StackButton", sprite = "card_orange", width = 120, height = 126, anchor = "bottom", y = 6, sound = "",
        kit.node { name = "Goods", y = 3, scale = 0.92, kit.icon { size = 100 } },
        kit.icon { name = "Gift", sprite = "gift", size = 46, anchor = "top_left", x = -8, y = 12 },
    },
}

orders.panel = kit.node {
    name = "Tasks", anchor = "top", y = -114, width = 810, height = HEIGHT + 4, raycast = true,
    components = {
        { class = "ScrollRect", content = "TaskRow", horizontal = true, vertical = false },
        {
            class = "Game.MergeGames.MergeGame.TaskBoard",
            taskCellPrefab = "TaskCellTemplate", container = "TaskRow", taskScroll = ".", itemsStack = "ItemsStack",
        },
    },
    kit.row {
        name = "TaskRow", anchor = "left", pivot = { 0, 0.5 }, width = 810, height = HEIGHT, align = "Left",
        padding = { 28, 0 }, spacing = 6, fields = { useScale = true },
        stack,
    },
}

return orders
