local kit = require("kit")
local rewards = require("kit.rewards")

local SLOTS_IN_ROW, SLOT, GAP, MARGIN = 4, 136, 12, 16
local ROW_WIDTH = SLOTS_IN_ROW * (SLOT + GAP) - GAP
-- Part of a row shows at the bottom, which tells that the list goes on.
local LIST_HEIGHT = 2.5 * (SLOT + GAP)

local function slot(name)
    return kit.image {
        name = name, sprite = "card", size = SLOT, raycast = true,
        components = { { class = "InventoryCell", item = "Item" } },
        kit.node {
            name = "Item", stretch = true,
            class = "InventoryItem", fields = { icon = "Picture", taskMark = "Wanted", btnInfo = "Info" },
            kit.image {
                name = "Wanted", sprite = "card_green", stretch = true, active = false,
                kit.icon { sprite = "badge_done", size = 38, anchor = "bottom_right", x = 2 },
            },
            kit.icon { name = "Picture", size = 100 },
            -- Its hit area is its picture: a larger one would take the taps that are meant for the item.
            kit.tappable {
                name = "Info", sprite = "button_round_blue", size = 44, anchor = "top_right", x = 4, y = 4, sound = "",
                kit.icon { sprite = "glyph_info", size = 30, y = 2 },
            },
        },
    }
end

local offer = kit.tappable {
    name = "BuySlot", sprite = "card_orange", size = SLOT,
    kit.icon { name = "Plus", sprite = "merge_windows:new_slot", size = 56, y = 26 },
    rewards.currency_button { name = "Buy", width = SLOT - 8, height = 56, font_size = 26, anchor = "bottom", y = 6 },
}

local names, slots = {}, {}
for index = 1, SLOTS_IN_ROW do
    names[index] = "Slot" .. index
    slots[index] = slot(names[index])
end

local row = kit.row {
    name = "Row", active = false, anchor = "top", pivot = { 0.5, 1 }, width = ROW_WIDTH, height = SLOT + GAP,
    spacing = GAP, align = "BottomLeft",
    components = {
        { class = "InventoryRow", items = names, buyPanel = "BuySlot", btnBuySlot1 = "BuySlot", btnBuySlot2 = "Buy" },
    },
    slots,
    offer,
}

return kit.window {
    class = "WinInventory", title = "TITLE", color = "orange", width = 720, spacing = 22,
    fields = { rowTemplate = "Slots/Content/Row", scrollView = "Slots/Content" },
    kit.image {
        sprite = "inset", width = ROW_WIDTH + 2 * MARGIN, height = LIST_HEIGHT + 8,
        kit.list {
            name = "Slots", class = "InventoryScrollView", width = ROW_WIDTH + 2 * MARGIN, height = LIST_HEIGHT,
            row_height = SLOT + GAP, spacing = 0, padding = { 0, 0, 0, GAP },
            row,
        },
    },
    kit.text { key = "HINT", style = "soft", font_size = 28, width = 600 },
}
