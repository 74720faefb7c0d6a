-- What the reward windows share.
local kit = require("kit")

local parts = {}

--- A picture, which is the list part of `options`, twinkling on a warm glow.
function parts.showcase(options)
    return kit.node {
        name = "Showcase",
        width = 580,
        height = options.height,
        kit.image { name = "Glow", sprite = "glow", color = "#ffd84ab0", width = 440, height = options.height + 110 },
        { table.unpack(options) },
        kit.effects.shimmer { in_canvas = true, play = true },
    }
end

function parts.claim_button()
    return kit.button { name = "Ok", key = "common:BTN_CLAIM", width = 340, height = 104 }
end

return parts
