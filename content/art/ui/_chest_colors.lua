-- The colours of each chest, for its icon and for the close-up alike: `body` and `metal`, each light and dark.
local palette = require("kit.palette")

local GOLD = { "#ffe27a", "#f2a81d" }
local SILVER = { "#ffffff", "#b4bfcc" }
local WOOD = { "#d99a58", "#9a5d2c" }
local BLUE = { palette.blue.top, palette.blue.lip }

return {
    cards = {
        { body = WOOD, metal = SILVER },
        { body = BLUE, metal = SILVER },
        { body = { "#cf94ff", "#7d42c4" }, metal = GOLD },
    },
    rewards = {
        { body = WOOD, metal = GOLD },
        { body = { palette.green.top, palette.green.lip }, metal = GOLD },
        { body = BLUE, metal = GOLD },
        { body = { palette.red.top, palette.red.lip }, metal = GOLD },
    },
}
