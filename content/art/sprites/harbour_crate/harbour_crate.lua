local items = require("kit.items")
local palette = require("kit.palette")

return items.chain("harbour_crate", {
    items.open_crate(palette.blue, "ring-buoy", "tropical-fish"),
})
