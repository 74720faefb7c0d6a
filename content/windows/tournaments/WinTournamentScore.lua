-- The merge tournament's window: the countdown, the bar of the gift boxes along the way and the leaderboard, whose
-- player's row stays pinned to the list's edge while it is scrolled away. In finish mode the final place and prize
-- take the bar's place.
local kit = require("kit")
local leaderboard = require("kit.leaderboard")
local rewards = require("kit.rewards")

-- The window keeps its title below the counters along the top of the screen and the energy timer under them.
local WIDTH, HEIGHT = 744, 1216
-- The list shows at least ROWS rows, and more where the window has room.
local LIST_WIDTH, ROW_HEIGHT, ROWS = 676, 96, 7
local LIST_Y = -320

--- The prize of a row's place: one loot box, without a count.
local function place_prize()
    local panel = rewards.row {
        name = "Prize", class = "RewardsPanel", icon_size = 52, anchor = "right", x = -14, y = -14, width = 76,
        height = 80,
    }
    for _, component in ipairs(panel.components) do
        for _, part in ipairs(component.rewardTemplate and component.rewardTemplate.components or {}) do
            if part.class == "RewardObject" then
                part.class = "LootBoxRewardObject"
            end
        end
    end
    return panel
end

local row = leaderboard.row {
    width = LIST_WIDTH, height = ROW_HEIGHT, name_right = 286,
    class = "MergeLeaderboardItemUI",
    fields = {
        content = "Content",
        rank = "Content/Rank",
        badge = "Content/Medal",
        playerName = "Content/Name",
        score = "Content/Points/Score",
        raycastBlocker = "Content/Back",
        curPlayerFill = "Content/Mine",
        rewardsPanel = "Content/Prize",
    },
    parts = {
        kit.row {
            name = "Points", anchor = "right", x = -100, width = 176, height = 56, spacing = 4, align = "Right",
            kit.text { name = "Score", font_size = 32, height = 44, fields = { wrap = false } },
            kit.icon { sprite = "tournament_crown_icon", size = 44 },
        },
        place_prize(),
    },
}

local list = kit.list {
    class = "LeaderboardScrollView", row_height = ROW_HEIGHT, spacing = 0, stretch = 12,
    row,
}
-- Where the player's row is pinned while it is above or below the rows in view: the viewport's two edges.
table.insert(list.children, kit.node {
    name = "HoverTop", anchor = "top", pivot = { 0.5, 1 }, width = LIST_WIDTH, height = ROW_HEIGHT,
})
table.insert(list.children, kit.node {
    name = "HoverBottom", anchor = "bottom", pivot = { 0.5, 0 }, width = LIST_WIDTH, height = ROW_HEIGHT,
})

local view = kit.node {
    name = "View", stretch = true, class = "MergeTournamentView",
    fields = {
        finishPanel = "Finish",
        progressPanel = "Progress",
        okButtonPanel = "OkPanel",
        placeText = "Finish/Tiles/Place/Figure/Number",
        rewardPanel = "Finish/Tiles/Prize/Rewards",
        timer = "Timer",
        spinner = "Spinner",
        errorMessage = "Error",
        waitMessage = "Wait",
        btnRetry = "Retry",
        scrollView = "List/Content",
        itemTemplate = "Row",
        hoverTopPos = "List/HoverTop",
        hoverBottomPos = "List/HoverBottom",
    },
    kit.node {
        name = "Timer", anchor = "top", y = -88, width = 320, height = 64,
        class = "TournamentTimer", fields = { panel = "Panel", outputText = "Panel/Time" },
        kit.countdown { name = "Panel" },
    },
    kit.icon_button { name = "Info", icon = "glyph_info", size = 72, anchor = "top_right", x = -40, y = -88 },
    kit.node {
        name = "Progress", anchor = "top", pivot = { 0.5, 1 }, y = -170, width = 640, height = 130,
        kit.image {
            name = "Back", sprite = "inset", stretch = true,
        },
        kit.progress { name = "Bar", slider = true, color = "orange", width = 460, height = 52, x = -50 },
        kit.tappable {
            name = "Gift", anchor = "right", x = -16, width = 104, height = 104,
            kit.icon { sprite = "event_tournament_score_win:waypoint_gift", size = 104 },
        },
    },
    kit.node {
        name = "Finish", anchor = "top", pivot = { 0.5, 1 }, y = -170, width = 640, height = 130,
        -- A place that wins nothing stands alone in the middle.
        kit.row {
            name = "Tiles", spacing = 20,
            kit.row {
                name = "Place", sprite = "inset", width = 310, height = 130, spacing = 10,
                kit.icon { sprite = "event_tournament_score_win:place_laurel", size = 84 },
                kit.column {
                    name = "Figure", spacing = 0,
                    kit.text { key = "PLACE", font_size = 26, style = "soft", width = 180, height = 36,
                        fields = { wrap = false } },
                    kit.text { name = "Number", text = "1", style = "orange", font_size = 48, width = 180, height = 60,
                        fields = { wrap = false } },
                },
            },
            kit.row {
                name = "Prize", sprite = "inset", width = 310, height = 130, spacing = 10,
                kit.text { key = "PRIZE", font_size = 26, style = "soft", width = 150, height = 80 },
                rewards.row { name = "Rewards", class = "RewardsPanel", icon_size = 84 },
            },
        },
    },
    -- The list fills the window down to its foot, or to the OK button when the finish shows one.
    kit.node {
        name = "Body", stretch = { left = 0, right = 0, top = -LIST_Y - 10, bottom = 40 },
        components = { { class = "VerticalLayoutGroup", spacing = 20, align = "Top", controlHeight = true } },
        kit.image {
            name = "Well", sprite = "inset", width = LIST_WIDTH + 24, height = ROWS * ROW_HEIGHT + 24,
            components = { { class = "LayoutElement", preferred = { LIST_WIDTH + 24, ROWS * ROW_HEIGHT + 24 },
                flexible = { 0, 1 } } },
            list,
        },
        kit.node {
            name = "OkPanel", width = 400,
            components = { { class = "LayoutElement", preferred = { 400, 110 } } },
            kit.button { name = "Ok", key = "common:BTN_OK", color = "green", width = 360, height = 104 },
        },
    },
    kit.spinner { y = -160 },
    leaderboard.error(-140),
    kit.row {
        name = "Wait", active = false, sprite = "inset", y = -140, padding = { 24, 14 },
        kit.text { key = "WAIT", width = 520, font_size = 32 },
    },
    kit.button {
        name = "Retry", key = "common:BTN_RETRY", color = "blue", active = false, y = -340, width = 320, height = 96,
    },
}

return kit.window {
    class = "WinTournamentScore", title = "TITLE", color = "orange", width = WIDTH, height = HEIGHT, y = -40,
    fields = {
        btnInfo = "View/Info",
        tournamentView = "View",
        waypointReward = "View/Progress/Gift",
        progressSlider = "View/Progress/Bar",
        progressText = "View/Progress/Bar/Label",
        btnOk = "View/Body/OkPanel/Ok",
    },
    view,
}
