local items = require("kit.items")

return items.chain("gems", {
    items.heap("gem-stone", 1),
    items.heap("gem-stone", 2),
    items.heap("gem-stone", 3),
})
