local kit = require("kit")
local cards = require("kit.cards")

local WIDTH = 540

-- The card is the whole window.
return kit.with_resources(kit.node {
    name = "WinCollectionItem",
    width = WIDTH,
    height = WIDTH * 4 / 3,
    raycast = true,
    components = { { class = "CanvasGroup" } },
    class = "WinCollectionItem",
    fields = { itemView = "Card", btnClose = "CloseButton" },
    kit.image { name = "Glow", sprite = "glow", color = "#ffe9a090", width = 1000, height = 1200 },
    cards.card { width = WIDTH },
    kit.close_button { anchor = "top_right", x = 24, y = 24 },
})
