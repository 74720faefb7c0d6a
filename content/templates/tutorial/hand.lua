-- The pointing hand. Its origin is the fingertip, and it takes no taps.
local kit = require("kit")

return kit.node {
    name = "tutorial_hand",
    class = "TutorialHandView", fields = { focus = "Focus", hand = ".", canvasGroup = "." },
    components = { { class = "CanvasGroup", blocksRaycasts = false } },
    kit.image { name = "Focus", sprite = "glow", size = 170, color = "#7fd4ff" },
    kit.icon { name = "Finger", sprite = "hand", size = 132, x = 12, y = -58 },
}
