-- The choice between the progress in the cloud and the one on this device.
local kit = require("kit")

local CARD_WIDTH, CARD_HEIGHT = 300, 470

--- An icon and the text `name` beside it.
local function value(name, icon)
    return kit.row {
        spacing = 10, height = 52,
        kit.icon { sprite = icon, size = 48 },
        kit.text { name = name, font_size = 34, width = 150, height = 46, align = "Left", fields = { wrap = false } },
    }
end

--- One saved progress: where it is, its level and balances, and the button that picks it.
local function card(name, icon, key, sprite)
    return kit.panel {
        name = name, sprite = sprite, width = CARD_WIDTH, height = CARD_HEIGHT,
        components = {
            { class = "SavedProgress", level = "Level", diamonds = "Diamonds", gold = "Gold", btnUse = "Use" .. name },
        },
        kit.text { key = key, font_size = 32, anchor = "top", y = -22, width = 270, height = 44 },
        kit.icon { sprite = icon, size = 104, anchor = "top", y = -70 },
        kit.column {
            name = "Values", anchor = "top", y = -186, spacing = 8,
            value("Level", "cloud:level"),
            value("Diamonds", "diamonds_icon"),
            value("Gold", "gold_icon"),
        },
        kit.button { name = "Use" .. name, key = "BTN_USE", anchor = "bottom", y = 22, width = 240, height = 88 },
    }
end

return kit.window {
    class = "WinSyncProgress", title = "TITLE", color = "blue",
    fields = { cloudProgress = "Cloud", localProgress = "Device" },
    kit.text { key = "MESSAGE", width = 600, font_size = 32 },
    kit.row {
        name = "Cards", spacing = 24,
        card("Cloud", "cloud:cloud", "IN_THE_CLOUD", "card_blue"),
        card("Device", "cloud:device", "ON_THIS_DEVICE", "card"),
    },
    kit.text { key = "WARNING", style = "soft", width = 600, font_size = 28 },
}
