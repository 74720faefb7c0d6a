-- The panel that tells about the selected item, and offers what can be done with it.
local kit = require("kit")
local rewards = require("kit.rewards")

local BUTTON_HEIGHT = 70

local function price_button(name, width)
    return rewards.currency_button {
        name = name, width = width, height = BUTTON_HEIGHT, font_size = 28, active = false, sound = "",
    }
end

local texts = kit.node {
    name = "Texts", height = 88,
    components = { { class = "LayoutElement", min = { 0, 88 }, preferred = { 0, 88 }, flexible = { 1, -1 } } },
    kit.text {
        name = "ItemTitle", font_size = 29, align = "Left", anchor = "top", height = 38,
        stretch = { left = 0 }, fields = { wrap = false },
    },
    kit.text {
        name = "ItemDescription", style = "soft", font_size = 22, align = "Left", anchor = "bottom", height = 50,
        stretch = { left = 0 }, fields = { lineHeight = 1.02 },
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
        price_button("Sell", 206),
        kit.button {
            name = "OpenBubbleByVideo", width = 160, height = BUTTON_HEIGHT, icon = "board:video", icon_size = 44,
            text = "", font_size = 26, active = false,
        },
        price_button("OpenBubble", 196),
    },
    kit.text {
        name = "NothingSelected", key = "ITEM_NONE", style = "soft", font_size = 26, floating = true,
        stretch = { left = 30, right = 30, top = 8, bottom = 14 },
    },
}
