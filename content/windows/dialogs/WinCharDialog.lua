local kit = require("kit")
local dialog = require("windows.dialogs._dialog")

return kit.window {
    class = "WinCharDialog",
    close = false,
    y = -80,
    spacing = 36,
    fields = { msgText = "Message", btnOk = "Ok" },
    kit.icon { name = "Speaker", sprite = "dialogs:speaker", size = 260, anchor = "top", y = 226, floating = true },
    dialog.message(),
    dialog.ok_button(),
}
