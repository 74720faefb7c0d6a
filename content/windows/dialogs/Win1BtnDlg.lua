local kit = require("kit")
local dialog = require("windows.dialogs._dialog")

return kit.window {
    class = "Win1BtnDlg",
    emblem = "glyph_info",
    close = false,
    spacing = 36,
    fields = { msgText = "Message", btnOk = "Ok" },
    dialog.message(),
    dialog.ok_button(),
}
