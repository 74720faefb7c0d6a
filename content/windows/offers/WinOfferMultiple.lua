-- A special offer of three packs side by side: each with its discount, what it holds, the dearer price struck through
-- and its own price on its button.
local kit = require("kit")
local parts = require("windows.offers._parts")

local SLOT_WIDTH = 226

local function slot(index)
    return kit.column {
        name = "Pack" .. index, sprite = "card", width = SLOT_WIDTH, padding = { 10, 18 }, spacing = 8,
        components = {
            {
                class = "OfferItem", discountText = "Seal/Discount", diamondsText = "Diamonds/Amount",
                goldText = "Gold/Amount", energyText = "Energy/Amount", btnBuy = "Buy", oldPriceText = "OldPrice",
                mainPriceText = "Buy/Content/Caption", spinner = "Spinner",
            },
        },
        kit.node {
            name = "Top", width = SLOT_WIDTH - 20, height = 120,
            kit.icon { sprite = "offer_multiple_win:chest", size = 112 },
            parts.seal("offer_multiple_win:seal", 96, { anchor = "top_right", x = 6, y = 8 }),
        },
        parts.amount("Diamonds", "diamonds_icon", 56),
        parts.amount("Gold", "gold_icon", 56),
        parts.amount("Energy", "energy_icon", 56),
        kit.node {
            name = "Old", width = 180, height = 40,
            kit.text {
                name = "OldPrice", style = "soft", font_size = 28, width = 180, height = 40,
                kit.image { name = "Strike", sprite = "offer_multiple_win:strike", width = 150, height = 22 },
            },
        },
        parts.price("Buy", 196, 84),
    }
end

return kit.window {
    class = "WinOfferMultiple", title = "TITLE", color = "red", width = 780, spacing = 22,
    fields = { items = { "Pack1", "Pack2", "Pack3" } },
    kit.text { key = "MESSAGE", width = 640, font_size = 32 },
    kit.row { name = "Packs", spacing = 14, slot(1), slot(2), slot(3) },
}
