local kit = require("kit")
local dialog = require("windows.dialogs._dialog")

return kit.window {
    class = "WinPlayerName", title = "TITLE", color = "blue", close = false,
    fields = { msgText = "Message", inputField = "Input", btnOk = "Ok", btnCancel = "Cancel" },
    dialog.message(),
    kit.input { key = "PLACEHOLDER", width = 584, limit = 16 },
    dialog.cancel_and_ok(),
}
