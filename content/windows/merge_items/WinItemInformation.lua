local kit = require("kit")
local palette = require("kit.palette")
local item = require("windows.merge_items._item")

local CELL, GAP = 124, 30

local level = kit.node {
    name = "Level", size = CELL,
    class = "ChainItemInfo", fields = { boardItem = "Item", arrow = "Arrow", undefined = "Unknown", back = "Back" },
    kit.image { name = "Back", sprite = "card", stretch = true },
    item(3),
    kit.text { name = "Unknown", text = "?", font_size = 68, color = palette.edge .. "80", size = 100, y = 3 },
    kit.icon { name = "Arrow", sprite = "merge_windows:next_level", size = GAP, x = (CELL + GAP) / 2, y = 3 },
}

local emitter = kit.node {
    name = "Emitter", width = 140, height = CELL + 56,
    class = "EmitterItemInfo", fields = { boardItem = "Item", caption = "Caption" },
    kit.image { sprite = "card", size = CELL, anchor = "top", item(3) },
    kit.text { name = "Caption", font_size = 24, anchor = "bottom", width = 140, height = 56 },
}

return kit.window {
    class = "WinItemInformation", title = true, color = "blue", width = 730, spacing = 22,
    fields = {
        itemsContainer = "Levels", itemInfoTemplate = "Templates/Level",
        emittersCaption = "EmittersCaption", emittersContainer = "Emitters", emitterTemplate = "Templates/Emitter",
    },
    kit.grid {
        name = "Levels", sprite = "inset", padding = 22, cell = { CELL, CELL }, spacing = { GAP, 18 }, columns = 4,
        align = "TopLeft",
    },
    kit.text { key = "HINT", style = "soft", font_size = 28, width = 600 },
    kit.text { name = "EmittersCaption", key = "EMITTERS", width = 600 },
    kit.row { name = "Emitters", spacing = 10 },
    kit.node { name = "Templates", active = false, floating = true, level, emitter },
}
