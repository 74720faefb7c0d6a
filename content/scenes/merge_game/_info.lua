-- The panel that tells about the selected item, and offers what can be done with it.
local kit = require("kit")
local rewards = require("kit.rewards")

local BUTTON_HEIGHT = 70

--- The time that the bubble has left stands over the price, so that the two figures do not run together.
local open_bubble = kit.button {
    name = "OpenBubble", width = 150, height = BUTTON_HEIGHT + 8, color = "orange", active = false,
    class = "CurrencyButton",
    fields = { _text = "TimeLeft", valuePanel = "Price", valueText = "Amount", iconImage = "Price/Icon" },
    kit.text { name = "TimeLeft", style = "orange", font_size = 21, anchor = "top", y = -3, width = 130, height = 28 },
    kit.row {
        name = "Price", anchor = "bottom", y = 2, width = 130, height = 40, spacing = 4,
        kit.text { name = "Amount", style = "orange", font_size = 31, fields = { wrap = false } },
        kit.icon { size = 38 },
    },
}

local texts = kit.column {
    name = "Texts", width = 400, height = 88, align = "Left", spacing = 0, padding = { 4, 0 },
    fields = { controlWidth = true, expandWidth = true },
    components = { { class = "LayoutElement", min = { 0, 88 }, preferred = { 0, 88 }, flexible = { 1, -1 } } },
    kit.text { name = "ItemTitle", font_size = 29, align = "Left", fields = { wrap = false, autoFit = true } },
    kit.text {
        name = "ItemDescription", style = "soft", font_size = 22, align = "Left",
        fields = { lineHeight = 1.1, autoFit = true },
    },
}

return kit.row {
    name = "InfoPanel", sprite = "card", anchor = "bottom", y = 2, width = 748, height = 106, align = "Left",
    padding = { 20, 18, 6, 12 }, spacing = 14,
    kit.icon_button { name = "ItemInfo", icon = "glyph_info", size = 58, active = false },
    texts,
    kit.row {
        name = "ItemButtons", height = BUTTON_HEIGHT, spacing = 8, active = false,
        kit.button {
            name = "Undo", width = 196, height = BUTTON_HEIGHT, color = "blue", icon = "glyph_undo", icon_size = 40,
            text = "", font_size = 28, active = false, sound = "",
        },
        rewards.currency_button {
            name = "Sell", width = 228, height = BUTTON_HEIGHT, font_size = 27, active = false, sound = "",
        },
        kit.button {
            name = "OpenBubbleByVideo", width = 160, height = BUTTON_HEIGHT, icon = "board:video", icon_size = 44,
            text = "", font_size = 26, active = false,
        },
        open_bubble,
    },
    kit.text {
        name = "NothingSelected", key = "ITEM_NONE", style = "soft", font_size = 26, floating = true,
        stretch = { left = 30, right = 30, top = 8, bottom = 14 },
    },
}
