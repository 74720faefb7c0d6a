-- The players ranked by stars, of the player's country or of the world.
local kit = require("kit")
local leaderboard = require("kit.leaderboard")

local WIDTH, HEIGHT = 744, 1180
local LIST_WIDTH, ROW_HEIGHT, ROWS = 676, 96, 9
local LIST_Y = -206

--- One of the two tabs: a pale card while off, an orange one while on.
local function tab(name, icon, key, x, on)
    return kit.image {
        name = name, sprite = "card", raycast = true, x = x, y = -118, anchor = "top", width = 320, height = 84,
        components = {
            {
                class = "OrvelToggle", transition = "None", isOn = on, onMark = "On", offMark = "Off",
                group = "..", soundClick = "preload:menu_click",
            },
        },
        kit.image {
            name = "On", sprite = "button_orange", stretch = true, active = on,
            kit.row {
                name = "Caption", spacing = 10, y = 3,
                kit.icon { sprite = icon, size = 50 },
                kit.text { key = key, style = "light", font_size = 34, fields = { wrap = false } },
            },
        },
        kit.node {
            name = "Off", stretch = true, active = not on,
            kit.row {
                name = "Caption", spacing = 10,
                kit.icon { sprite = icon, size = 50 },
                kit.text { key = key, font_size = 34, fields = { wrap = false } },
            },
        },
    }
end

local row = leaderboard.row {
    width = LIST_WIDTH, height = ROW_HEIGHT, name_right = 268,
    class = "StarsLeaderboardItem",
    fields = {
        content = "Content",
        rank = "Rank",
        playerName = "Name",
        score = "Score",
        level = "Level",
        raycastBlocker = "Back",
        curPlayerFill = "Mine",
        rankImage = "Medal",
    },
    parts = {
        kit.image {
            name = "Badge", sprite = "leaderboard:level_badge", size = 60, anchor = "right", x = -196,
            kit.text {
                name = "Level", style = "light", font_size = 28, width = 56, height = 36, fields = { wrap = false },
            },
        },
        kit.row {
            name = "Stars", anchor = "right", x = -18, width = 166, height = 56, spacing = 4, align = "Right",
            -- Shrinks to its place, for a score of any length that the service sends.
            kit.text {
                name = "Score", font_size = 32, align = "Right", width = 116, height = 44,
                fields = { wrap = false, minSize = 8 },
            },
            kit.icon { sprite = "star", size = 46 },
        },
    },
}

return kit.window {
    class = "WinStarsLeaderboard", title = "TITLE", color = "orange", width = WIDTH, height = HEIGHT, y = -30,
    fields = {
        spinner = "Spinner",
        errorMessage = "Error",
        btnRetry = "Retry",
        scrollView = "List/Content",
        itemTemplate = "Row",
        tglFilterCountry = "Country",
        tglFilterGlobal = "World",
    },
    kit.node {
        name = "Tabs", stretch = true, components = { { class = "ToggleGroup" } },
        tab("Country", "leaderboard:home", "COUNTRY", -166, true),
        tab("World", "leaderboard:globe", "WORLD", 166, false),
    },
    kit.image {
        name = "Well", sprite = "inset", anchor = "top", pivot = { 0.5, 1 }, y = LIST_Y + 10,
        width = LIST_WIDTH + 24, height = ROWS * ROW_HEIGHT + 24,
    },
    kit.list {
        class = "StarsLeadboardScrollView", row_height = ROW_HEIGHT, spacing = 0,
        anchor = "top", pivot = { 0.5, 1 }, y = LIST_Y - 2, width = LIST_WIDTH, height = ROWS * ROW_HEIGHT,
        row,
    },
    kit.spinner { y = -40 },
    leaderboard.error(-20),
    kit.button {
        name = "Retry", key = "BTN_RETRY", color = "blue", active = false, y = -230, width = 320, height = 96,
    },
}
