local items = require("kit.items")
local palette = require("kit.palette")

return items.chain("bakery_crate", {
    items.open_crate(palette.red, "baguette-bread", "cupcake"),
})
