local kit = require("kit")
local dialog = require("windows.dialogs._dialog")

return kit.window {
    class = "Win2BtnDlg",
    emblem = "glyph_question",
    color = "orange",
    close = false,
    spacing = 36,
    fields = { msgText = "Message", btnOk = "Ok", btnCancel = "Cancel" },
    dialog.message(),
    dialog.cancel_and_ok(),
}
