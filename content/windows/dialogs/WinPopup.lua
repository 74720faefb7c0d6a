local kit = require("kit")
local dialog = require("windows.dialogs._dialog")

return kit.window {
    class = "WinPopup",
    width = 600,
    close = false,
    fields = { msgText = "Message", btnOk = "Ok" },
    dialog.message { width = 500, font_size = 32 },
    kit.button { name = "Ok", key = "OK", width = 240, height = 76 },
}
