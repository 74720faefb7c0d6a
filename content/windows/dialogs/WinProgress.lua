local kit = require("kit")
local dialog = require("windows.dialogs._dialog")

return kit.window {
    class = "WinProgress",
    title = "TITLE",
    color = "blue",
    close = false,
    spacing = 32,
    fields = { msgText = "Message", btnOk = "Ok", progressBar = "Progress", progressText = "Progress/Label" },
    dialog.message(),
    kit.progress { width = 560, height = 48, slider = true },
    dialog.ok_button(),
}
