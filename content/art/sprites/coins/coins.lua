local items = require("kit.items")

return items.chain("coins", {
    items.heap("coin", 1),
    items.heap("coin", 2),
    items.heap("coin", 3),
    "money-bag",
})
