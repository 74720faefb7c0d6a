local kit = require("kit")
local rewards = require("kit.rewards")
local item = require("windows.merge_items._item")

local ROW_HEIGHT, TAIL_HEIGHT = 124, 28

-- A speech bubble over the emitter. The code sets its height on the screen, the row's width and the tail's place.
local drops = kit.node {
    name = "EmitterInfoPanel", width = 770, height = ROW_HEIGHT + TAIL_HEIGHT, pivot = { 0.5, 0 },
    class = "EmitterInfoPanel",
    fields = { arrow = "Tail", itemsGroup = "Drops", itemTemplate = "Templates/Item", arrowOffset = { 0, -6 } },
    kit.row {
        name = "Drops", sprite = "card", anchor = "top", width = 300, height = ROW_HEIGHT, spacing = 4,
        padding = { 16, 16, 9, 15 },
    },
    kit.image { name = "Tail", sprite = "card_tail", anchor = "bottom", y = 11, width = 44, height = TAIL_HEIGHT },
    kit.node { name = "Templates", active = false, item() },
}

return kit.window {
    class = "WinUnlockEmitter", title = "TITLE", color = "orange", spacing = 24,
    fields = { btnPurchase = "Purchase", btnAds = "Video", emitterInfoPanelTemplate = drops },
    kit.node {
        name = "Picture", size = 160,
        kit.image { name = "Rays", sprite = "rays", size = 240 },
        kit.icon { sprite = "merge_windows:resting", size = 160 },
    },
    kit.text { key = "MESSAGE", width = 580 },
    rewards.price_button { name = "Purchase", width = 500 },
    kit.button { name = "Video", key = "BTN_ADS", color = "blue", width = 500, font_size = 38 },
}
