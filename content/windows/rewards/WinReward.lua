local kit = require("kit")
local rewards = require("kit.rewards")
local parts = require("windows.rewards._parts")

return kit.window {
    class = "WinReward",
    title = "TITLE",
    fields = { msgText = "Message", btnOk = "Ok", rewardsPanel = "Rewards", soundOpen = "common:reward" },
    parts.showcase { height = 170, kit.icon { sprite = "gift", size = 170 } },
    kit.text { name = "Message", key = "MESSAGE", width = 580, font_size = 36 },
    rewards.panel {},
    parts.claim_button(),
}
