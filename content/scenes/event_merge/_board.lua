-- The board of a merge event: the tasks, the board of 7 x 9 cells with its emitters on it, the star that the event
-- XP fills and the panel about the selected item. The three events differ in their name, class and look.
local kit = require("kit")
local areas = require("kit.areas")
local board = require("kit.board")
local hud = require("kit.hud")
local scenes = require("kit.scenes")

local CELL, ITEM = "Game.MergeGames.MergeEvent1.Cell", "Game.MergeGames.MergeEvent1.UiBoardItem"
local TASK_WIDTH, TASK_HEIGHT = 224, 150

--- The badge of a charged emitter, which blinks; its lock shows as the ring of the item's timer.
local emitter = {
    fields = { emitter = "." },
    components = { { class = "Game.MergeGames.MergeEvent1.Emitter", energyIcon = "EnergyBadge" } },
    parts = {
        kit.icon {
            name = "EnergyBadge", sprite = "event_energy_icon", size = 34, anchor = "bottom_left", x = 2, y = 2,
            active = false,
        },
    },
}

--- Only the cell itself takes the pointer: all of it is one button, and one place to drop an item on.
local task_cell = kit.tappable {
    name = "TaskCellTemplate", width = TASK_WIDTH, height = TASK_HEIGHT, sound = "",
    components = { { class = "Game.MergeGames.MergeEvent1.TaskCell", taskBoardItem = "Order", taskButton = "." } },
    kit.icon { name = "Npc", sprite = "npc:npc_1", size = 124, anchor = "left", x = -2, y = 0 },
    kit.node {
        name = "Order", width = 128, height = 130, anchor = "bottom_right", x = -2, y = 4,
        class = "Game.MergeGames.MergeEvent1.UiTaskBoardItem",
        fields = {
            icon = "Icon", cellBack = "Card", completedMark = "Done", completeButton = "Give", showButton = "Show",
            pointsText = "Points/Amount", npc = "../Npc",
        },
        kit.image { name = "Card", sprite = "tasks_cell:tasks_cell", stretch = true },
        kit.node { name = "Goods", y = 3, kit.icon { size = 100 } },
        kit.row {
            name = "Points", sprite = "badge_blue", anchor = "top_right", x = 6, y = 8, height = 34, padding = { 8, 2 },
            spacing = 2,
            kit.icon { sprite = "star", size = 24 },
            kit.text { name = "Amount", style = "light", font_size = 21, fields = { wrap = false } },
        },
        board.order_marks(),
    },
}

--- The task row; its task N shows the character "npc:npc" .. npcs[N mod #npcs + 1].
local function tasks(npcs)
    return kit.node {
        name = "Tasks", anchor = "top", y = -114, width = 810, height = TASK_HEIGHT + 4, raycast = true,
        components = {
            { class = "ScrollRect", content = "TaskRow", horizontal = true, vertical = false },
            {
                class = "Game.MergeGames.MergeEvent1.TaskBoard",
                taskCellPrefab = "TaskCellTemplate", container = "TaskRow", taskScroll = ".", npcSuffixes = npcs,
            },
        },
        kit.row {
            name = "TaskRow", anchor = "left", pivot = { 0, 0.5 }, width = 810, height = TASK_HEIGHT, align = "Left",
            padding = { 28, 0 }, spacing = 6, fields = { useScale = true },
        },
    }
end

--- The star fills with the XP of the stage being played; the text counts it.
local function progress(star_sprite)
    return kit.row {
        name = "Progress", sprite = "card", anchor = "bottom", y = 116, width = 420, height = 96, spacing = 14,
        padding = { 18, 10 },
        kit.node {
            name = "Star", width = 80, height = 80,
            kit.icon { name = "StarBack", sprite = star_sprite, size = 80, color = { 1, 1, 1, 0.3 } },
            kit.icon {
                name = "StarFill", sprite = star_sprite, size = 80,
                fields = { type = "Filled", fillMethod = "Vertical" },
            },
        },
        kit.column {
            name = "Stage", width = 280, height = 76, align = "Left", spacing = 0,
            kit.text { key = "STAGE_PROGRESS", style = "soft", font_size = 24, align = "Left" },
            kit.text { name = "ProgressText", text = "0/0", font_size = 34, align = "Left", fields = { wrap = false } },
        },
    }
end

--- `look` gives the event's `star` sprite and the suffixes of its characters, `npcs`.
return function(name, class, look)
    return kit.with_resources(scenes.root {
        name = name,
        class = class,
        fields = board.scene_fields {
            itemInfo = "ItemTitle",
            itemDesc = "ItemDescription",
            nothingSelected = "NothingSelected",
            btnItemInfo = "ItemInfo",
            btnUndoButton = "Undo",
            btnSellItem = "Sell",
            btnDiamonds = "OpenBubble",
            btnAds = "OpenBubbleByVideo",
            buttonsSection = "ItemButtons",
            buttonSectionItems = { "Undo", "Sell", "OpenBubble", "OpenBubbleByVideo" },
            progressStar = "StarFill",
            progressText = "ProgressText",
        },
        scenes.canvas {
            areas.background { blur = true },
            hud.bar {
                currencies = { "event_energy", "gold", "diamonds" },
                hud.corner_button {
                    name = "Back", icon = "glyph_back", components = { { class = "EscKeyHandler", button = "." } },
                },
            },
            tasks(look.npcs),
            board.grid(7, 9, 266),
            progress(look.star),
            (require("scenes.merge_game._info")),
            kit.node { name = "MovingItems", stretch = true },
            kit.node {
                name = "Templates", active = false,
                board.cell(CELL, ITEM, emitter),
                board.item(ITEM, "ItemTemplate", emitter),
                board.cell_back("LightCellTemplate", "cell_light"),
                board.cell_back("DarkCellTemplate", "cell_dark"),
                task_cell,
            },
        },
    }, { "Audio:merge_game", "UISprite:merge_windows" })
end
