local kit = require("kit")

local function reward(sprite, amount)
    return kit.column {
        spacing = 0,
        kit.icon { sprite = sprite, size = 112 },
        kit.text { text = amount, style = "light", font_size = 36 },
    }
end

return kit.window {
    class = "WinProbe",
    title = "TITLE",
    fields = { btnOk = "Ok", btnCancel = "Cancel" },
    kit.row {
        spacing = 0,
        kit.icon { sprite = "star", size = 120 },
        kit.icon { sprite = "star", size = 164 },
        kit.icon { sprite = "star", size = 120 },
    },
    kit.row {
        name = "Rewards", sprite = "inset", width = 580, padding = 16, spacing = 56,
        reward("gold_icon", "120"),
        reward("energy_icon", "25"),
        reward("probe:trophy", "1"),
    },
    kit.row {
        kit.button { name = "Cancel", key = "CANCEL", color = "blue", width = 220 },
        kit.button { name = "Ok", key = "CLAIM" },
    },
}
