-- The desktop test store's sheet: it stands over the game's windows on a canvas of its own and says plainly that
-- nothing is charged. Buy and Cancel answer as a player would; the three small buttons give the store's other answers.
local kit = require("kit")

local function answer(name, key, color, width)
    return kit.button { name = name, key = "common:" .. key, color = color, width = width, height = 84 }
end

return kit.canvas {
    name = "TestStoreSheet",
    -- On the layer of the windows' popups and the test advert, where its order puts it in front of them all.
    fields = { sortingLayer = "OverUI" },
    components = { { class = "TestStoreSheetView", product = "Sheet/Product", price = "Sheet/Price",
                     buy = "Sheet/Main/Buy", cancel = "Sheet/Main/Cancel", pending = "Sheet/Other/Pending",
                     declined = "Sheet/Other/Declined", unavailable = "Sheet/Other/Unavailable" } },
    kit.dimmer { raycast = true },
    kit.column {
        name = "Sheet", sprite = "panel", raycast = true, width = 740, anchor = "bottom", y = 40, spacing = 22,
        padding = { 40, 40, 44, 48 },
        kit.text { name = "Notice", key = "common:TEST_STORE_NOTICE", style = "soft", font_size = 30, width = 660 },
        kit.text { name = "Product", text = "", font_size = 44, width = 660 },
        kit.text { name = "Price", text = "", font_size = 56, width = 660 },
        kit.row {
            name = "Main", spacing = 24,
            answer("Cancel", "TEST_STORE_CANCEL", "blue", 300),
            answer("Buy", "TEST_STORE_BUY", "green", 300),
        },
        kit.row {
            name = "Other", spacing = 16,
            answer("Pending", "TEST_STORE_PENDING", "orange", 200),
            answer("Declined", "TEST_STORE_DECLINED", "orange", 200),
            answer("Unavailable", "TEST_STORE_UNAVAILABLE", "orange", 200),
        },
    },
}
