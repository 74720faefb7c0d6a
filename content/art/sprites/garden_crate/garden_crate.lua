local items = require("kit.items")
local palette = require("kit.palette")

return items.chain("garden_crate", {
    items.open_crate(palette.green, "tulip", "pear"),
})
