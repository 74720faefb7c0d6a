-- The golden pass has begun: its picture, what to do, the countdown; closing it starts the pass and opens its track.
local kit = require("kit")

return kit.window {
    class = "WinGoldenPassIntro", title = "TITLE", color = "orange", width = 680, spacing = 22,
    fields = {
        backImage = "Picture/Image", timerPanel = "Timer", timerText = "Timer/Time", text2 = "Text", btnOk = "Ok",
    },
    kit.image {
        name = "Picture", sprite = "inset", width = 580, height = 300,
        kit.image { name = "Image", stretch = 8 },
    },
    kit.text { name = "Text", key = "TEXT", width = 580, font_size = 32, style = "soft" },
    kit.row {
        name = "Timer", sprite = "inset", padding = { 24, 10 }, spacing = 12,
        kit.icon { sprite = "clock", size = 48 },
        kit.text { name = "Time", text = "0:00:00", font_size = 34, width = 200, height = 44,
            fields = { wrap = false } },
    },
    kit.button { name = "Ok", key = "common:BTN_PLAY", color = "green", width = 360, height = 104 },
}
