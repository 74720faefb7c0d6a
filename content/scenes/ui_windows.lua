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

return {
    name = "ui_windows",
    components = { { class = "ScenesManagerHelperBegin" }, { class = "ScenesManagerHelperEnd" } },
    children = { canvas, hud.flight_layer() },
}
