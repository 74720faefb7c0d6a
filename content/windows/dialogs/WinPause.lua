local kit = require("kit")
local dialog = require("windows.dialogs._dialog")

return kit.window {
    class = "WinPause",
    title = "TITLE",
    color = "blue",
    width = 600,
    close = false,
    fields = { btnOk = "Ok" },
    kit.icon { sprite = "dialogs:rest", size = 200 },
    dialog.message { key = "MESSAGE", width = 500 },
    dialog.ok_button(),
}
