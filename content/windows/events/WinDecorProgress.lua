-- A decor event's stages on one strip that scrolls sideways: the bar fills with the event's XP, and a marker at the
-- end of each stage shows the chest it brings, dimmed once paid. The code copies the first marker for the others.
local kit = require("kit")

--- Four whole markers fit in the viewport, the last clear of its edge, so that none opens cut in half.
local STAGE_WIDTH, STRIP_HEIGHT = 130, 190
--- Where the bar and a chest above it sit, so that the two together stand in the middle of the strip.
local BAR_Y, CHEST_Y = -46, 22

local marker = kit.node {
    name = "Stage", width = 110, height = STRIP_HEIGHT, anchor = "left",
    class = "EventMergeDecorProgressStage", fields = { root = ".", mark = "Mark", rewardIcon = "Reward" },
    kit.image { name = "Mark", sprite = "knob", size = 40, y = BAR_Y },
    kit.icon { name = "Reward", sprite = "chest1_reward", size = 92, y = CHEST_Y },
}

return kit.window {
    class = "WinDecorProgress", title = "TITLE", color = "blue", width = 700, spacing = 22,
    fields = { progress = "Strip", btnOk = "Ok" },
    kit.text { key = "MESSAGE", width = 580, font_size = 30, style = "soft" },
    kit.image {
        name = "Strip", sprite = "inset", width = 600, height = STRIP_HEIGHT + 20,
        components = { {
            class = "EventMergeDecorProgress",
            scrollRect = "Scroll", progressBack = "Back", progressLine = "Line", stage = "Stage",
            stageWidth = STAGE_WIDTH, lineLeftOffset = 0, lineRightOffset = 40, contentRightOffset = 30,
        } },
        kit.node {
            name = "Scroll", stretch = 10,
            components = {
                { class = "Image", color = "#ffffff00" }, { class = "RectMask" },
                { class = "ScrollRect", content = "Stages", horizontal = true, vertical = false },
            },
            kit.node {
                name = "Stages", anchor = "left", pivot = { 0, 0.5 }, width = 600, height = STRIP_HEIGHT,
                kit.image {
                    name = "Back", sprite = "bar_track", anchor = "left", pivot = { 0, 0.5 }, width = 560,
                    height = 30, y = BAR_Y,
                    kit.image {
                        name = "Line", sprite = "bar_green", anchor = "left", pivot = { 0, 0.5 }, width = 0,
                        height = 30,
                    },
                },
                marker,
            },
        },
    },
    kit.button { name = "Ok", key = "common:BTN_OK", color = "green", width = 300, height = 100 },
}
