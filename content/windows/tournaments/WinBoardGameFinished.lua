-- The board game's end: the picture, the final place and the prize.
local kit = require("kit")
local rewards = require("kit.rewards")

-- Wider than the join window, so that the ribbon holds the longer title, in every language, near its full size.
return kit.window {
    class = "WinBoardGameFinished", title = "TITLE", color = "blue", width = 760, spacing = 20,
    fields = { placePanel = "Place", placeText = "Place/Number", rewardPanel = "Rewards", btnOk = "Ok" },
    kit.image {
        name = "Picture", sprite = "inset", width = 660, height = 296,
        kit.image { name = "Image", sprite = "event_boardgame_finish_win:finish_image", stretch = 8 },
    },
    kit.row {
        name = "Place", sprite = "inset", padding = { 28, 12 }, spacing = 16,
        kit.text { key = "PLACE", font_size = 34, fields = { wrap = false } },
        kit.text { name = "Number", text = "1", style = "orange", font_size = 48, fields = { wrap = false } },
    },
    kit.text { key = "TEXT", width = 660, font_size = 30, style = "soft" },
    rewards.panel { width = 660 },
    kit.button { name = "Ok", key = "common:BTN_CLAIM", color = "green", width = 360, height = 104 },
}
