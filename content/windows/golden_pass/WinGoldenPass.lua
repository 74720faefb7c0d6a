-- The golden pass's track: the countdown, the keys toward the current item, the button that buys the golden track,
-- and one row per item, free reward on the left, golden reward on the right. The code puts a row per item under
-- "Items/Content".
local kit = require("kit")
local rewards = require("kit.rewards")

local WIDTH = 720
local ROW_WIDTH, ROW_HEIGHT = 640, 210
local SIDE_WIDTH = 250

local function art(name)
    return "golden_pass_win:" .. name
end

--- One track of a row: its reward, the tick once claimed, and the claim button.
local function side(name, card, anchor)
    return kit.image {
        name = name, sprite = card, anchor = anchor, width = SIDE_WIDTH, height = ROW_HEIGHT - 12,
        kit.node {
            name = "Content", stretch = true, components = { { class = "CanvasGroup" } },
            rewards.row { name = "Rewards", icon_size = 94, anchor = "top", y = -4 },
        },
        kit.icon { name = "Check", sprite = "badge_done", size = 64, anchor = "top_right", x = -6, y = -6 },
        kit.button { name = "Claim", key = "common:BTN_CLAIM", color = "green", width = 180, height = 50,
            font_size = 26, anchor = "bottom", y = 6 },
    }
end

local row = kit.node {
    name = "Item", width = ROW_WIDTH, height = ROW_HEIGHT,
    components = { { class = "LayoutElement", preferred = { ROW_WIDTH, ROW_HEIGHT } } },
    class = "GoldenPassItem",
    fields = {
        contentCanvasGroup = { "Free/Content", "Paid/Content" },
        rewardsPanel = { "Free/Content/Rewards", "Paid/Content/Rewards" },
        checkMark = { "Free/Check", "Paid/Check" },
        claimBtn = { "Free/Claim", "Paid/Claim" },
        completePanel = "Reached", incompletePanel = "Ahead", indexText = "Number", lockIcon = "Lock",
    },
    side("Free", "card", "left"),
    kit.image { name = "Ahead", sprite = art("key_badge_off"), size = 96 },
    kit.image { name = "Reached", sprite = art("key_badge"), size = 96 },
    kit.text { name = "Number", style = "light", font_size = 40, width = 90, height = 56, fields = { wrap = false } },
    side("Paid", "card_orange", "right"),
    kit.icon { name = "Lock", sprite = "lock", size = 56, anchor = "right", x = -SIDE_WIDTH + 30, y = 40 },
}

return kit.window {
    class = "WinGoldenPass", title = "TITLE", color = "orange", width = WIDTH, spacing = 16,
    fields = {
        timerText = "Top/Timer/Time", btnInfo = "Top/Info", progressPanel = "Progress", progressSlider = "Progress/Bar",
        progressText = "Progress/Bar/Label", indexText = "Progress/Key/Number", btnActivate = "Activate",
        itemsScrollRect = "Items", itemsContent = "Items/Content", itemTemplate = row,
    },
    kit.row {
        name = "Top", spacing = 24,
        kit.countdown {},
        kit.icon_button { name = "Info", icon = "glyph_info", size = 72 },
    },
    kit.image {
        name = "Progress", sprite = art("header"), width = 640, height = 130,
        kit.image {
            name = "Key", sprite = art("key_badge"), size = 104, anchor = "left", x = 24,
            kit.icon { sprite = art("key"), size = 64, y = 12 },
            kit.text { name = "Number", style = "light", font_size = 30, width = 80, height = 40, y = -28,
                fields = { wrap = false } },
        },
        kit.progress { name = "Bar", slider = true, color = "green", width = 440, height = 52, x = 56 },
    },
    kit.button { name = "Activate", key = "BTN_ACTIVATE", color = "orange", width = 460, height = 92, font_size = 34 },
    kit.row {
        name = "Tracks", spacing = ROW_WIDTH - 2 * SIDE_WIDTH,
        kit.text { key = "FREE_TRACK", style = "soft", font_size = 30, width = SIDE_WIDTH, height = 40 },
        kit.text { key = "PAID_TRACK", style = "orange", font_size = 30, width = SIDE_WIDTH, height = 40 },
    },
    kit.scroll { name = "Items", width = ROW_WIDTH + 20, height = 640, spacing = 10, padding = { 10, 6 } },
}
