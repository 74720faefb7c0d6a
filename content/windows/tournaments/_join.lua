-- The join window of a tournament event: its picture, the score needed and the score reached, the countdown, a
-- button that explains the rules and one that joins.
local kit = require("kit")

return function(class, color)
    return kit.window {
        class = class, title = "TITLE", color = color, width = 680, spacing = 20,
        fields = {
            backImage = "Picture/Image", timerPanel = "Timer", timerText = "Timer/Time", btnInfo = "Info",
            text1 = "Need", text2 = "Have", btnOk = "Ok",
        },
        kit.image {
            name = "Picture", sprite = "inset", width = 580, height = 300,
            kit.image { name = "Image", stretch = 8 },
        },
        kit.text { name = "Need", width = 580, font_size = 32, style = "soft" },
        kit.row {
            name = "Facts", spacing = 20,
            kit.countdown {},
            kit.icon_button { name = "Info", icon = "glyph_info", size = 72 },
        },
        kit.text { name = "Have", width = 580, font_size = 36 },
        kit.button { name = "Ok", key = "common:BTN_PLAY", color = "green", width = 360, height = 104 },
    }
end
