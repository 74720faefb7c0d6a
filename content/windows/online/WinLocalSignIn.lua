-- Asks for the name of the local account that stands in for an outside one on this computer.
local kit = require("kit")
local dialog = require("windows.dialogs._dialog")

return kit.window {
    class = "WinLocalSignIn", title = "TITLE", color = "blue", close = false,
    fields = { msgText = "Message", inputField = "Input", btnOk = "Ok", btnCancel = "Cancel" },
    kit.icon { sprite = "cloud:account", size = 110 },
    dialog.message { font_size = 32 },
    kit.input { key = "PLACEHOLDER", width = 584, limit = 32 },
    dialog.cancel_and_ok(),
}
