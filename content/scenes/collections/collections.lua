-- The list of card collections.
local kit = require("kit")
local cards = require("kit.cards")
local hud = require("kit.hud")
local scenes = require("kit.scenes")

local COLUMN_STEP = cards.COVER_WIDTH + 14

local line = kit.node {
    name = "Line", anchor = "top", pivot = { 0.5, 1 }, width = 3 * COLUMN_STEP, height = cards.COVER_HEIGHT,
    class = "CollectionsLine", fields = { items = { "Cover1", "Cover2", "Cover3" } },
    cards.cover { name = "Cover1", x = -COLUMN_STEP },
    cards.cover { name = "Cover2" },
    cards.cover { name = "Cover3", x = COLUMN_STEP },
}

return kit.with_resources(scenes.root {
    name = "collections",
    class = "CollectionsScene",
    fields = { scrollHandler = "List", btnAddLootbox = "GetChests" },
    components = { { class = "EscKeyHandler", button = "Back" } },
    scenes.canvas {
        kit.image { name = "Backdrop", sprite = "Sprite:card_backdrops:day", stretch = true },
        kit.list {
            class = "CollectionsOptimizedScrollView",
            stretch = { left = 0, top = 240, bottom = 116 },
            row_height = cards.COVER_HEIGHT,
            spacing = 16,
            components = {
                { class = "CollectionsScrollHandler", optimizedScrollView = "Content", collectionLineTemplate = line },
            },
        },
        kit.ribbon { key = "TITLE", anchor = "top", y = -hud.HEIGHT - 12 },
        kit.row {
            name = "Footer", anchor = "bottom", y = 10, width = 790, height = 100,
            kit.icon { sprite = "chest1_reward", size = 92 },
            kit.text { name = "Hint", key = "HINT", style = "light", font_size = 30, width = 380, height = 88 },
            -- Wide enough for the caption on one line in every language.
            kit.button { name = "GetChests", key = "GET_CHESTS", color = "orange", width = 280, height = 88 },
        },
        hud.bar { hud.corner_button { name = "Back", icon = "glyph_back" } },
    },
    -- The collection's windows share this art, decoded ahead so that they open without a hitch.
}, { "UISprite:collections_common" })
