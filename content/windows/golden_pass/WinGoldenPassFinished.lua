-- The golden pass has ended, and what was reached and not claimed has been handed out.
local kit = require("kit")

return kit.window {
    class = "WinGoldenPassFinished", title = "TITLE", color = "orange", width = 680, spacing = 22,
    fields = { backImage = "Picture/Image", text2 = "Text", btnOk = "Ok" },
    kit.image {
        name = "Picture", sprite = "inset", width = 580, height = 300,
        kit.image { name = "Image", stretch = 8 },
    },
    kit.text { name = "Text", key = "TEXT", width = 580, font_size = 32, style = "soft" },
    kit.button { name = "Ok", key = "common:BTN_OK", color = "green", width = 360, height = 104 },
}
