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
    kit.countdown { size = 48, font_size = 34 },
    kit.button { name = "Ok", key = "common:BTN_PLAY", color = "green", width = 360, height = 104 },
}
