local items = require("kit.items")

return items.chain("sparks", {
    { icon = "high-voltage", size = 74 },
    items.heap("high-voltage", 2),
    items.heap("high-voltage", 3),
    "battery",
})
