local kit = require("kit")
local dialog = require("windows.dialogs._dialog")

return kit.window {
    class = "WinConfirmPay",
    title = "TITLE",
    color = "orange",
    spacing = 36,
    fields = { confirmText = "Message", btnOk = "Ok" },
    dialog.message { key = "MESSAGE", font_size = 44 },
    kit.button { name = "Ok", key = "OK", color = "orange" },
}
