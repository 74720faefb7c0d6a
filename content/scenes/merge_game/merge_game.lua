-- The main game: the orders, the board of 7 x 9 cells, the emitters and the panel about the selected item.
local kit = require("kit")
local areas = require("kit.areas")
local board = require("kit.board")
local hud = require("kit.hud")
local scenes = require("kit.scenes")
local orders = require("scenes.merge_game._orders")

local CELL, ITEM = "Game.MergeGames.MergeGame.Cell", "Game.MergeGames.MergeGame.UiBoardItem"

-- A drop counts only on the button's own node, so its picture is not a second hit area.
local inventory = kit.button {
    name = "Inventory", color = "orange", icon = "board:bag", icon_size = 80, width = 112, height = 106,
    anchor = "left", x = 4,
    components = { { class = "InventoryButton", btnInventory = ".", taskMark = "Wanted" } },
    kit.icon { name = "Wanted", sprite = "badge_done", size = 40, anchor = "top_right", x = 10, y = 6 },
}

-- The art of the bag's, the items' and the conversation's windows is decoded ahead, so that they open without a hitch.
local extra_resources = { "Audio:merge_game", "UISprite:merge_windows", "UISprite:conversation" }

return kit.with_resources(scenes.root {
    name = "merge_game",
    class = "MergeGameScene",
    fields = board.scene_fields {
        canvas = "Canvas",
        emittersItems = { "Emitter1", "Emitter2", "Emitter3", "Emitter4" },
        btnInventory = "Inventory",
        itemInfo = "ItemTitle",
        itemDesc = "ItemDescription",
        nothingSelected = "NothingSelected",
        btnItemInfo = "ItemInfo",
        btnUndoButton = "Undo",
        btnSellItem = "Sell",
        btnRemoveBubble = "OpenBubble",
        btnRemoveBubbleAds = "OpenBubbleByVideo",
        buttonsSection = "ItemButtons",
        buttonSectionItems = { "Undo", "Sell", "OpenBubble", "OpenBubbleByVideo" },
    },
    scenes.canvas {
        areas.background { blur = true },
        hud.bar {
            hud.corner_button {
                name = "Back", icon = "glyph_back", components = { { class = "EscKeyHandler", button = "." } },
            },
        },
        orders.panel,
        board.grid(7, 9, 266),
        kit.node {
            name = "Tray", anchor = "bottom", y = 108, width = 744, height = 120,
            inventory,
            (require("scenes.merge_game._emitters")),
        },
        (require("scenes.merge_game._info")),
        kit.node { name = "MovingItems", stretch = true },
        kit.node {
            name = "Templates", active = false,
            board.cell(CELL, ITEM),
            board.item(ITEM, "ItemTemplate"),
            board.cell_back("LightCellTemplate", "cell_light"),
            board.cell_back("DarkCellTemplate", "cell_dark"),
            orders.cell,
        },
    },
}, extra_resources)
