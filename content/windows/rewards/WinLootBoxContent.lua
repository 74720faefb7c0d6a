local kit = require("kit")
local rewards = require("kit.rewards")

-- The pivot lies below the card, which so stands clear of the finger.
return kit.with_resources(kit.column {
    name = "WinLootBoxContent",
    sprite = "card",
    raycast = true,
    pivot = { 0.5, -0.25 },
    padding = { 26, 26, 20, 26 },
    spacing = 6,
    components = { { class = "CanvasGroup" }, { class = "WinLootBoxContent", rewardsPanel = "Rewards" } },
    kit.text { key = "TITLE", font_size = 28, fields = { wrap = false } },
    rewards.row { icon_size = 76, spacing = 0 },
})
