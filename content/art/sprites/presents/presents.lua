local items = require("kit.items")

return items.chain("presents", {
    { icon = "wrapped-gift", size = 72 },
    { icon = "wrapped-gift", size = 84, hue = 160 },
    { icon = "wrapped-gift", size = 96, hue = 250 },
})
