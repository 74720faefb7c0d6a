-- A special offer of one pack: the present with its discount, what the pack holds, and the price on the button.
local kit = require("kit")
local parts = require("windows.offers._parts")

return kit.window {
    class = "WinOffer1", title = "TITLE", color = "red", width = 680, spacing = 22,
    fields = {
        spinner = "Spinner", discountText = "Seal/Discount", diamondsText = "Diamonds/Amount",
        goldText = "Gold/Amount", energyText = "Energy/Amount", btnOk = "Ok", btnOkCaption = "Ok/Content/Caption",
    },
    kit.node {
        name = "Showcase", width = 560, height = 240,
        kit.image { name = "Rays", sprite = "offer1_win:rays", size = 340 },
        kit.icon { sprite = "offer1_win:present", size = 220 },
        parts.seal("offer1_win:seal", 150, { anchor = "top_right", x = -20, y = 6 }),
    },
    kit.text { key = "MESSAGE", width = 580, font_size = 34 },
    kit.row {
        name = "Amounts", sprite = "inset", padding = { 28, 14 }, spacing = 20,
        parts.amount("Diamonds", "diamonds_icon", 84),
        parts.amount("Gold", "gold_icon", 84),
        parts.amount("Energy", "energy_icon", 84),
    },
    parts.price("Ok", 380, 104),
}
