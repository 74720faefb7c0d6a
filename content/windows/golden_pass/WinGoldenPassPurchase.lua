-- Buying the golden pass: the crown, what it gives, the energy it adds, the countdown and the price on the button.
local kit = require("kit")
local parts = require("windows.offers._parts")

return kit.window {
    class = "WinGoldenPassPurchase", title = "TITLE", color = "orange", width = 680, spacing = 20,
    fields = {
        spinner = "Spinner", timerText = "Timer/Time", energyBonusText = "Bonus/Amount", btnOk = "Ok",
        btnOkCaption = "Ok/Content/Caption",
    },
    kit.image { name = "Crown", sprite = "golden_pass_purchase_win:crown_rays", size = 300 },
    kit.text { key = "DESCRIPTION", width = 580, font_size = 32 },
    kit.row {
        name = "Bonus", sprite = "inset", padding = { 28, 12 }, spacing = 14,
        kit.icon { sprite = "energy_icon", size = 64 },
        kit.text { name = "Amount", font_size = 34, width = 420, height = 48 },
    },
    kit.countdown {},
    parts.price("Ok", 380, 104),
}
