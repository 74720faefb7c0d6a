local kit = require("kit")
local dialog = require("windows.dialogs._dialog")

return kit.window {
    class = "WinWaiting",
    width = 560,
    close = false,
    fields = { titleText = "Title", spinner = "Spinner" },
    kit.spinner { size = 120 },
    dialog.message { name = "Title", key = "TITLE", width = 460 },
}
