-- The parts that the standard dialogs share. Their default captions are the window's strings "OK" and "CANCEL".
local kit = require("kit")
local nodes = require("kit.nodes")

local dialog = {}

function dialog.message(options)
    return kit.text(nodes.merge({ name = "Message", width = 580, font_size = 36 }, options or {}))
end

function dialog.ok_button()
    return kit.button { name = "Ok", key = "OK" }
end

function dialog.cancel_and_ok()
    return kit.row {
        name = "Buttons",
        spacing = 24,
        kit.button { name = "Cancel", key = "CANCEL", color = "blue", width = 280 },
        kit.button { name = "Ok", key = "OK", width = 280 },
    }
end

--- A window that asks for a line of text. `options` are those of kit.window.
function dialog.prompt(options)
    return kit.window(nodes.merge({
        close = false,
        fields = { msgText = "Message", inputField = "Input", btnOk = "Ok", btnCancel = "Cancel" },
        dialog.message(),
        kit.input { key = "PLACEHOLDER", width = 584 },
        dialog.cancel_and_ok(),
    }, options))
end

return dialog
