local kit = require("kit")
local rewards = require("kit.rewards")
local parts = require("windows.rewards._parts")

local LIST_WIDTH, LIST_HEIGHT = 600, 182

local list = rewards.row { anchor = "left", height = LIST_HEIGHT, padding = { 12, 0 } }
-- A short list is centred in the view.
table.insert(list.components, { class = "LayoutElement", min = { LIST_WIDTH, -1 } })

-- An expired gift hides the title, so that is no ribbon.
return kit.window {
    class = "WinDeeplinkReward",
    fields = { titleText = "Title", infoText = "Info", btnOk = "Ok", rewardsPanel = "Rewards", scrollRect = "Scroll" },
    parts.showcase { height = 170, kit.icon { sprite = "gift", size = 170 } },
    kit.text { name = "Title", width = 580, font_size = 46 },
    kit.text { name = "Info", width = 580, font_size = 34 },
    kit.panel {
        name = "Scroll",
        sprite = "inset",
        width = LIST_WIDTH,
        height = LIST_HEIGHT,
        components = {
            { class = "RectMask" },
            { class = "ScrollRect", content = "Rewards", horizontal = true, vertical = false },
        },
        list,
    },
    kit.button { name = "Ok", key = "OK" },
}
