-- A merge event's join, time-out and completion window: the event's picture, a text, the countdown and one button.
-- The event names the picture's group before opening it.
local kit = require("kit")

return kit.window {
    class = "WinEventMerge", title = true, color = "green", width = 680, spacing = 22,
    fields = {
        backImage = "Picture/Image", timerPanel = "Timer", timerText = "Timer/Time", text2 = "Text2", btnOk = "Ok",
    },
    kit.image {
        name = "Picture", sprite = "inset", width = 580, height = 300,
        kit.image { name = "Image", stretch = 8 },
    },
    kit.text { name = "Text2", width = 580, font_size = 32, style = "soft" },
    kit.countdown { size = 48, font_size = 34 },
    kit.button { name = "Ok", key = "common:BTN_PLAY", color = "green", width = 360, height = 104 },
}
