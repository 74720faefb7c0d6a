-- The home screen: the current area, and the ways to the board, the areas, the collections and the options.
local kit = require("kit")
local areas = require("kit.areas")
local hud = require("kit.hud")
local event_button = require("templates.events._event_button")
local events_panel = require("templates.events.events_ui_panel")
local scenes = require("kit.scenes")

local MARGIN, TILE, TILE_STEP, FIRST_TILE_Y = 26, 124, 146, 192
local BUTTON_Y, BUTTON_HEIGHT = 42, 122
local PHOTO = 84

--- A square button in the column along the "left" or "right" edge. Rows count from 0, above the bottom buttons.
local function tile(name, side, row, options)
    options.name, options.sprite, options.size = name, "card", TILE
    options.anchor = "bottom_" .. side
    options.x, options.y = side == "left" and MARGIN or -MARGIN, FIRST_TILE_Y + row * TILE_STEP
    return kit.tappable(options)
end

--- The player's social-network photo, under the options button; it shows once the picture has loaded.
local function facebook_picture()
    return kit.node {
        name = "FacebookPicture", anchor = "top_left", x = 22, y = -(hud.HEIGHT + 12), size = PHOTO,
        class = "FacebookPictureUi", fields = { fbPucture = "Photo", photoMask = "Mask" },
        -- Clear, so that nothing of it shows while the mask is off.
        kit.image {
            name = "Mask", sprite = "circle", color = "#ffffff00", stretch = true, components = { { class = "Mask" } },
            kit.image {
                name = "Photo", stretch = true, color = "#ffffff00",
                kit.image { name = "Ring", sprite = "main_screen:photo_ring", stretch = true },
            },
        },
    }
end

local function tile_icon(sprite)
    return kit.icon { sprite = sprite, size = 92, y = 4 }
end

--- The tile of one timed event on the right column; the merge events run one at a time, so they share a row.
local function event_tile(name, row, event, icon, button)
    return event_button {
        name = name, event = event, icon = icon, button = button, anchor = "bottom_right", x = -MARGIN,
        y = FIRST_TILE_Y + row * TILE_STEP,
    }
end

--- The golden pass's tile: the keys toward its current item, and a badge while items reached are new. It shows only
--- while the pass runs and has items left.
local function pass_tile(row)
    return tile("GoldenPass", "right", row, {
        components = {
            { class = "GoldenPassButton", button = ".", text = "Keys", badge = ".", EventName = "event_golden_pass" },
            { class = "GoldenPassButtonBadge", _badgeName = "gp_new_item", _badgeIcon = "Disc", _badgeText = "Count" },
        },
        kit.icon { sprite = "main_screen:event_pass_tile", size = 80, y = 14 },
        hud.tile_caption { name = "Keys", fields = { wrap = false } },
        kit.badge {},
    })
end

-- The art of the windows that take long to decode, the wheel's and the areas', is decoded ahead so that they open
-- without a hitch, with the leaderboard's, whose rows the tournaments' windows show too, and the small art of the
-- options, of the dialogs and of the cloud save's windows that come up over this screen, whose decoding would otherwise
-- take several milliseconds of the frame in which each opens. The screen shows none of it, so its node is off, and the
-- screen's load does not wait for it: the screen's script has its own loader decode it over frames once the screen
-- shows, and lets it go while the screen is off. The other windows' art decodes as each opens, or while the window
-- before it is read, as the pass's track's while its intro shows, and is not kept meanwhile.
local window_art = {
    "UISprite:areas_win", "UISprite:cloud", "UISprite:dialogs", "UISprite:fortune_wheel_win", "UISprite:leaderboard",
    "UISprite:options",
}
for id in pairs(require("art.sprites.areas_previews.previews")) do
    window_art[#window_art + 1] = "Sprite:areas_previews:" .. id
end
table.sort(window_art)

return kit.with_resources(scenes.root {
    name = "main_screen",
    class = "MainScreen",
    fields = {
        btnOptions = "Options",
        btnPlay = "Play",
        btnAreas = "Areas",
        btnAreasSlider = "Progress",
        btnCollections = "Collections",
        btnLeaderboard = "Leaderboard",
        btnFortuneWheel = "FortuneWheel",
        btnRateUs = "RateUs",
        btnRateUsRewardAmount = "RateUsReward",
        uiInputEventsBlockers = { "Canvas" },
        appExitHandler = "Canvas",
    },
    scenes.canvas {
        components = {
            { class = "CanvasGroup" },
            { class = "UiInputEventsBlocker", rootCanvasGroup = "." },
            { class = "AppExitHandler", text = "ExitHint" },
        },
        areas.background(),
        hud.bar { hud.corner_button { name = "Options", icon = "gear" } },
        facebook_picture(),

        tile("Collections", "left", 0, {
            components = { kit.badge_component("collections") },
            tile_icon("main_screen:album"),
            kit.badge {},
        }),
        tile("Leaderboard", "left", 1, { tile_icon("main_screen:trophy") }),
        tile("Search", "left", 2, {
            active = false,
            kit.icon { sprite = "main_screen:search", size = 80, y = 14 },
            hud.tile_caption { key = "TILE_SEARCH" },
        }),
        kit.node {
            name = "EventsColumn", anchor = "bottom_left", pivot = { 0, 0 }, x = MARGIN,
            y = FIRST_TILE_Y + 3 * TILE_STEP,
            width = TILE, height = 4 * TILE_STEP,
            events_panel,
        },
        tile("RateUs", "right", 0, {
            kit.icon { sprite = "main_screen:rate_us", size = 80, y = 14 },
            kit.row {
                name = "Reward", anchor = "bottom", y = 4, height = 38, spacing = 0,
                kit.text { name = "RateUsReward", style = "light", font_size = 28, fields = { wrap = false } },
                kit.icon { sprite = "diamonds_icon", size = 36 },
            },
        }),
        tile("FortuneWheel", "right", 1, { tile_icon("spins_icon") }),
        tile("SpecialOffer", "right", 2, {
            components = { { class = "SpecialOfferButton", button = ".", timerText = "Timer" } },
            kit.icon { sprite = "gift", size = 80, y = 14 },
            hud.tile_caption { name = "Timer", fields = { wrap = false } },
        }),

        event_tile("EventMerge1", 3, "event_merge1", "main_screen:event_merge1_tile"),
        event_tile("EventMerge2", 3, "event_merge2", "main_screen:event_merge2_tile"),
        event_tile("EventMerge3", 3, "event_merge3", "main_screen:event_merge3_tile"),
        pass_tile(4),
        event_tile("EventTournament", 5, "event_tournament", "main_screen:event_tournament_tile",
            "TournamentGameEventButton"),
        event_tile("EventBoardGame", 6, "event_boardgame", "main_screen:event_boardgame_tile",
            "TournamentGameEventButton"),

        kit.button {
            name = "Areas", color = "orange", class = "OrvelTextButton", fields = { _text = "Label" },
            anchor = "bottom_left", x = 36, y = BUTTON_Y, width = 340, height = BUTTON_HEIGHT,
            kit.text { name = "AreaName", style = "orange", font_size = 36, width = 296, height = 48, y = 22 },
            kit.progress { slider = true, width = 280, height = 34, y = -24 },
        },
        kit.button {
            name = "Play", text = "", font_size = 54,
            anchor = "bottom_right", x = -36, y = BUTTON_Y, width = 376, height = BUTTON_HEIGHT,
        },
        kit.text {
            name = "ExitHint", key = "EXIT_HINT", style = "light", font_size = 40, active = false,
            anchor = "top", y = -250, width = 520, height = 110,
        },
        kit.node {
            name = "WindowArt",
            active = false,
            components = { { class = "OrvelImageResLoader", usedGroups = {}, customGroups = window_art } },
        },
    },
})
