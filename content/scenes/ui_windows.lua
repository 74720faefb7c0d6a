-- The canvas that all windows open on. It lies over the scenes and their UI, and under the layer "OverUI".
local kit = require("kit")
local hud = require("kit.hud")

--- Far enough for a drag that leaves the screen to end on the back panel, and so not count as a tap outside.
local BEYOND_THE_SCREEN = 10000

local canvas = kit.canvas {
    name = "WindowsCanvas",
    fields = { sortingLayer = "UI", sortingOrder = 1000 },
    components = {
        { class = "OrvelImageResLoader", usedGroups = { "UISprite:common", "UISprite:spinner" } },
        { class = "WindowsManagerComponent" },
        {
            class = "WindowsManagerObjHelper",
            mainResHolder = ".",
            canvas = ".",
            contentRoot = "ContentRoot",
            backPanel = "BackPanel",
        },
    },
    kit.node { name = "ContentRoot", stretch = true },
    kit.dimmer {
        name = "BackPanel",
        active = false,
        fields = { hitMargin = BEYOND_THE_SCREEN },
        components = { { class = "BackPanel" } },
    },
}

-- The test advert of the desktop ad network. It covers the whole game, the loading screen too, as a real advert would.
local advert = kit.canvas {
    name = "TestAdvertCanvas",
    fields = { sortingLayer = "OverUI", sortingOrder = 2000 },
    components = {
        {
            class = "TestAdvertCard",
            card = "Card",
            titleText = "Card/Panel/Column/Title",
            countdownText = "Card/Panel/Column/Countdown",
            btnClose = "Card/Close",
        },
    },
    kit.dimmer {
        name = "Card",
        color = "#2b1a0e",
        kit.panel {
            name = "Panel", width = 680, height = 560,
            kit.column {
                stretch = true, spacing = 36, padding = { 40, 40, 60, 60 },
                kit.image {
                    name = "Sign", sprite = "button_round_blue", size = 130, fields = { type = "Simple" },
                    kit.icon { sprite = "glyph_info", size = 88, y = 5 },
                },
                kit.text { name = "Title", width = 600, font_size = 48 },
                kit.text { name = "Countdown", width = 600, font_size = 38 },
            },
        },
        kit.close_button { name = "Close", anchor = "top_right", x = -70, y = -90 },
    },
}

return {
    name = "ui_windows",
    components = { { class = "ScenesManagerHelperBegin" }, { class = "ScenesManagerHelperEnd" } },
    children = { canvas, hud.flight_layer(), advert },
}
