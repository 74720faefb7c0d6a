-- The item that a merge event's task took, or that the shop sold, with its name as the title; a tap goes on once the
-- hint shows.
local kit = require("kit")

local item = kit.node {
    name = "Item", size = 180, scale = 1.4,
    class = "MergeItemView", fields = { panel = ".", itemImage = "Icon", glowCanvasGroup = "Glow" },
    kit.image {
        name = "Glow", sprite = "glow", size = 320, color = "#ffe9a0", components = { { class = "CanvasGroup" } },
        kit.image { name = "Rays", sprite = "rays", size = 350, color = "#ffe9a0" },
        kit.image { name = "CrossRays", sprite = "rays", size = 300, color = "#fff6d0", rotation = 45 },
    },
    kit.icon { size = 120 },
}

return kit.window {
    class = "WinEventMergeTaskCompleted", title = true, color = "green", close = false, width = 640, spacing = 24,
    fields = { tapToContinueText = "Hint", mgItemView = "Item", tapTextDelay = 1 },
    kit.node { name = "Showcase", width = 540, height = 330, item },
    kit.text { name = "Message", key = "MESSAGE", width = 540, font_size = 32, style = "soft" },
    kit.text { name = "Hint", key = "TAP_TO_CONTINUE", width = 540, font_size = 30, style = "soft" },
}
