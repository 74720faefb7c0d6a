local kit = require("kit")

return kit.window {
    class = "WinConsent",
    title = "TITLE",
    color = "green",
    close = false,
    spacing = 32,
    fields = { msgText = "Message", btnOk = "Ok", adsIdToggle = "AdsId" },
    kit.icon { sprite = "dialogs:greeter", size = 170 },
    kit.text { name = "Message", key = "MESSAGE", width = 590, font_size = 34 },
    kit.panel {
        name = "Ads", sprite = "inset", width = 600, height = 124,
        kit.text {
            key = "ADS_ID", font_size = 27, align = "Left", stretch = { left = 28, right = 160, top = 10, bottom = 10 },
        },
        kit.toggle { name = "AdsId", on = false, anchor = "right", x = -26 },
    },
    kit.button { name = "Ok", key = "BTN_CONTINUE", width = 380, height = 104 },
}
