local kit = require("kit")
local cards = require("kit.cards")
local rewards = require("kit.rewards")
local parts = require("windows.rewards._parts")

return kit.window {
    class = "WinCollectionCompleted",
    title = "TITLE",
    close = false,
    fields = { btnOk = "Ok", rewardsPanel = "Rewards", collectionIcon = "Cover" },
    parts.showcase {
        height = 380,
        kit.image { name = "Rays", sprite = "rays", color = "#ffc531b0", size = 560 },
        cards.cover { overview = true, scale = 1.2 },
        kit.effects.confetti { in_canvas = true, play = true },
    },
    rewards.panel {},
    parts.claim_button(),
}
