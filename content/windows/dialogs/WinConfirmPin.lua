local dialog = require("windows.dialogs._dialog")

return dialog.prompt { class = "WinConfirmPin", title = "TITLE" }
