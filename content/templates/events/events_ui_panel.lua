-- The strip of event buttons on the home screen's left column, from the bottom up above the others: a chest
-- waiting to be opened, a video for the energy pack, the application's update and the gold-stars leaderboard. The
-- panel's script "ui/events_ui_panel.lua" decides which of them show.
local kit = require("kit")
local hud = require("kit.hud")
local nodes = require("kit.nodes")

local TILE, STEP = 124, 146

local function tile(name, row, sprite, children, options)
    return kit.tappable(nodes.merge({
        name = name, sprite = "card", size = TILE, anchor = "bottom", y = row * STEP,
        kit.icon { sprite = sprite, size = 80, y = 14 },
        children,
    }, options or {}))
end

--- A tile that can show an amount, with its caption under the icon.
local function currency_tile(name, row, sprite, key)
    return tile(name, row, sprite, {
        hud.tile_caption { key = key },
        kit.row {
            name = "Value", anchor = "top_right", x = 10, y = 10, spacing = 0, active = false,
            kit.text { name = "Amount", style = "light", font_size = 26, fields = { wrap = false } },
            kit.icon { name = "Icon", sprite = "diamonds_icon", size = 34 },
        },
    }, {
        class = "CurrencyButton",
        fields = { _text = "Caption", valuePanel = "Value", valueText = "Value/Amount", iconImage = "Value/Icon" },
    })
end

return kit.node {
    name = "EventsUIPanel", width = TILE, height = 4 * STEP,
    components = {
        { class = "CanvasGroup" },
        { class = "UiInputEventsBlocker", rootCanvasGroup = "." },
        {
            class = "EventsUIPanel", uiInputEventsBlocker = ".", btnAppUpdate = "AppUpdate",
            btnGoldStarsLeadeboard = "StarsLeaderboard", btnChest = "Chest", btnVideoReward = "VideoReward",
        },
    },
    tile("Chest", 0, "chest1_reward", hud.tile_caption { key = "main_screen:TILE_CHEST" }),
    currency_tile("VideoReward", 1, "main_screen:video_tile", "main_screen:TILE_VIDEO"),
    tile("StarsLeaderboard", 2, "main_screen:trophy", {}),
    currency_tile("AppUpdate", 3, "main_screen:update_tile", "main_screen:TILE_UPDATE"),
}
