local kit = require("kit")

-- A message of the desktop's local test campaigns. It says plainly that no messaging service sent it.
return kit.window {
    class = "WinTestMessage",
    title = true,
    color = "blue",
    spacing = 28,
    fields = { messageText = "Message", btnOk = "Ok" },
    kit.text { name = "Label", key = "LOCAL_TEST", width = 580, font_size = 28 },
    kit.text { name = "Message", width = 580, font_size = 36 },
    kit.button { name = "Ok", key = "OK", width = 420 },
}
