-- What the two offer windows share: a pack's amounts and the seal with its discount.
local kit = require("kit")

local parts = {}

--- An icon over the figure "Amount"; code sets the figure.
function parts.amount(name, icon, size)
    return kit.column {
        name = name, spacing = 2,
        kit.icon { sprite = icon, size = size },
        kit.text { name = "Amount", font_size = math.floor(size * 0.46), width = size * 1.7, height = size * 0.6 },
    }
end

--- A red seal of `size` whose text "Discount" code sets, tilted as if pressed on in a hurry.
function parts.seal(sprite, size, options)
    return kit.node {
        name = "Seal", size = size, rotation = 12, anchor = options.anchor, x = options.x, y = options.y,
        floating = options.floating,
        kit.image { sprite = sprite, stretch = true },
        kit.text { name = "Discount", style = "light", font_size = math.floor(size * 0.27), width = size * 0.8,
            height = size * 0.4 },
    }
end

--- A green button whose caption is a price, and the spinner that stands in its place while the store starts.
function parts.price(name, width, height)
    return kit.node {
        name = name .. "Place", width = width, height = height,
        kit.button { name = name, text = "", width = width, height = height, font_size = math.floor(height * 0.42) },
        kit.spinner { size = height * 0.8, fields = { color = "#b9834a" } },
    }
end

return parts
