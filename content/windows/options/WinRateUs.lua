local kit = require("kit")

local function star(size)
    return kit.icon { name = "Star", sprite = "star", size = size }
end

return kit.window {
    class = "WinRateUs", title = "TITLE", fields = { btnOk = "Ok", rewardText = "Reward" },
    kit.row { name = "Stars", spacing = 4, star(88), star(108), star(132), star(108), star(88) },
    kit.text { name = "Message", key = "MESSAGE", width = 580, font_size = 36 },
    kit.panel {
        name = "Thanks", sprite = "inset", width = 600, height = 100,
        kit.text { name = "Reward", font_size = 36, stretch = 14 },
    },
    kit.button { name = "Ok", key = "BTN_RATE", width = 380, height = 104 },
}
