local dialog = require("windows.dialogs._dialog")

return dialog.prompt { class = "WinInputText", title = "TITLE", color = "blue" }
