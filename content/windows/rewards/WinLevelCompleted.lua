local kit = require("kit")
local rewards = require("kit.rewards")
local parts = require("windows.rewards._parts")

local window = kit.window {
    class = "WinLevelCompleted",
    title = true,
    close = false,
    fields = { msgText = "Message", btnOk = "Ok", rewardsPanel = "Rewards" },
    parts.showcase {
        height = 190,
        kit.icon { name = "LeftStar", sprite = "star", size = 124, x = -132, y = -28 },
        kit.icon { name = "RightStar", sprite = "star", size = 124, x = 132, y = -28 },
        kit.icon { name = "Star", sprite = "star", size = 168, y = 2 },
        kit.effects.confetti { in_canvas = true, play = true },
    },
    kit.text { name = "Message", key = "MESSAGE", width = 580, font_size = 32, style = "soft" },
    rewards.panel {},
    parts.claim_button(),
}

local ribbon = window.children[#window.children]
table.insert(ribbon.children[1].components, { class = "PlayerLevelText", _key = "TITLE" })

return window
