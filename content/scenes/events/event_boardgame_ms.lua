-- The dice board game: a loop of 28 tiles round the edge of a 7 x 9 grid, the dice tray inside it, the strip of players
-- above and the throw below. The token walks clockwise from the start in the bottom left corner.
local kit = require("kit")
local hud = require("kit.hud")
local rewards_kit = require("kit.rewards")
local scenes = require("kit.scenes")

local GROUP = "event_boardgame_ms"
local COLUMNS, ROWS, CELL = 7, 9, 100
--- The tray in die units (x from -3.5 to 3.5, z from 4 near to -4 far, as the dice's physics has it) and the dice's
--- view of it: 71.4 canvas units to a die.
local VIEW_WIDTH, VIEW_HEIGHT = 500, 700
local VIEW_SIZE = VIEW_HEIGHT / 2 / (VIEW_WIDTH / 7)
--- One start per die, each in the middle of its half of the tray; the recordings are checked from both.
local SPAWNS = { { -1.75, 2, 3 }, { 1.75, 2, 3 } }

--- The walking order from the start: up the left side, across the top, down the right side, back along the bottom.
local function loop_cells()
    local cells = {}
    local function add(column, row)
        cells[#cells + 1] = row * COLUMNS + column
    end
    for row = ROWS - 1, 0, -1 do
        add(0, row)
    end
    for column = 1, COLUMNS - 1 do
        add(column, 0)
    end
    for row = 1, ROWS - 1 do
        add(COLUMNS - 1, row)
    end
    for column = COLUMNS - 2, 1, -1 do
        add(column, ROWS - 1)
    end
    return cells
end

--- What lies on each tile after the start, in walking order: a currency and amount, a bonus, or nothing.
local G, D, N = "Gold", "Diamonds", "Energy"
local TILES = {
    { G, 20 }, false, { N, 5 }, "CurrencyBoost", { G, 30 }, false, { D, 1 }, { G, 20 }, "FreeRoll", false,
    { N, 10 }, { G, 50 }, "RollBack", "CollectionItem", { G, 30 }, false, { D, 2 }, { N, 5 }, "CurrencyBoost",
    { G, 20 }, false, "FreeRoll", { G, 40 }, { N, 10 }, "CollectionItem", { D, 3 }, false,
}
local ICONS = { Gold = "gold_icon", Diamonds = "diamonds_icon", Energy = "energy_icon" }
local BONUS_ICONS = {
    CollectionItem = "bonus_citem", FreeRoll = "bonus_free", CurrencyBoost = "bonus_boost", RollBack = "bonus_back",
}

local function back(sprite)
    return kit.image { name = "Back", sprite = GROUP .. ":" .. sprite, stretch = 3, raycast = true }
end

local function start_tile(name, previous)
    return kit.node {
        name = name, class = "TileStart",
        fields = { backImage = "Back", bonusImage = "Sign", prevTile = "../" .. previous },
        back("tile_start"),
        kit.icon { name = "Sign", sprite = GROUP .. ":lap_sign", size = 56, y = 12 },
    }
end

local function currency_tile(name, currency, amount)
    return kit.node {
        name = name, class = "TileCurrency",
        fields = { backImage = "Back", currencyType = currency, currencyValue = amount, boostIcon = "Boost" },
        back("tile_currency"),
        kit.icon { name = "Icon", sprite = ICONS[currency], size = 54, y = 12 },
        kit.text { name = "Amount", text = tostring(amount), style = "body", font_size = 26, anchor = "bottom", y = 6,
            width = 90, height = 30 },
        kit.icon { name = "Boost", sprite = GROUP .. ":boost_sign", size = 40, anchor = "top_right", x = 4, y = 4 },
    }
end

local function bonus_tile(name, bonus)
    return kit.node {
        name = name, class = "TileBonus", fields = { backImage = "Back", bonusType = bonus },
        back("tile_bonus"),
        kit.icon { name = "Icon", sprite = GROUP .. ":" .. BONUS_ICONS[bonus], size = 64 },
    }
end

--- A tile with nothing on it still gives the points of a step: its sign is the points' star.
local function empty_tile(name)
    return kit.node {
        name = name, class = "TileEmpty", fields = { backImage = "Back" },
        back("tile"),
        kit.icon { name = "Sign", sprite = GROUP .. ":step_sign", size = 60, color = "#ffffffd8" },
    }
end

local function field()
    local order = loop_cells()
    local content = {}
    for index, cell in ipairs(order) do
        content[cell] = index
    end
    local cells = {}
    for cell = 0, COLUMNS * ROWS - 1 do
        local name = "Cell" .. cell
        local index = content[cell]
        local tile = index and TILES[index - 1]
        if index == 1 then
            cells[#cells + 1] = start_tile(name, "Cell" .. order[#order])
        elseif not index then
            cells[#cells + 1] = kit.node { name = name }
        elseif type(tile) == "table" then
            cells[#cells + 1] = currency_tile(name, tile[1], tile[2])
        elseif tile then
            cells[#cells + 1] = bonus_tile(name, tile)
        else
            cells[#cells + 1] = empty_tile(name)
        end
    end
    return kit.node {
        name = "Field", stretch = true,
        components = {
            { class = "GridLayoutGroup", cellSize = { CELL, CELL }, spacing = { 0, 0 }, columns = COLUMNS },
        },
        cells,
    }
end

local DIE = {
    class = "Die", raycast = false, materials = {}, materialsMap = { 0, 1, 2, 3, 4, 5 },
    shadowSprite = "die_shadow", spriteGroup = GROUP,
}
for value = 1, 6 do
    DIE.materials[value] = "die_" .. value
end

local function dice_view()
    return kit.node {
        name = "DiceView", width = VIEW_WIDTH, height = VIEW_HEIGHT,
        components = {
            { class = "DiceCamera", orthographicSize = VIEW_SIZE, tilt = 55 },
            {
                class = "Dice", _diceCount = 2, _spawnPoints = SPAWNS, _content = "Content",
                _dieTemplate = "Template", _restingDice = "Resting", camera = ".", _throwForce = { 0, 8, -14 },
                _throwForceDeviation = { 0.8, 2, 3 },
            },
        },
        kit.node { name = "Content", stretch = true },
        kit.node {
            name = "Resting", width = 300, height = 140, y = -120,
            kit.image { sprite = GROUP .. ":die_resting", width = 96, height = 104, x = -70, rotation = 12 },
            kit.image { sprite = GROUP .. ":die_resting", width = 96, height = 104, x = 66, y = 10, rotation = -9 },
        },
        kit.node { name = "Template", stretch = true, active = false, components = { DIE, { class = "DieSound" } } },
    }
end

local function board()
    return kit.node {
        name = "Board", width = COLUMNS * CELL, height = ROWS * CELL, y = -40,
        kit.image { name = "Base", sprite = GROUP .. ":board_base", stretch = -14 },
        kit.image { name = "Tray", sprite = GROUP .. ":tray", width = VIEW_WIDTH + 40, height = VIEW_HEIGHT + 40 },
        dice_view(),
        field(),
        kit.icon {
            name = "Token", sprite = GROUP .. ":token_6", size = 90,
            components = { { class = "FlipImage", _flipType = "None" } },
        },
        -- The start tile's label lies over the token, which would hide it while it stands there: at the bottom of
        -- the bottom left cell.
        kit.text {
            name = "StartLabel", key = "START", style = "green", font_size = 22, x = CELL / 2 - COLUMNS * CELL / 2,
            y = 8 + 14 - ROWS * CELL / 2, width = 92, height = 28,
        },
    }
end

--- The strip of players: entries side by side that scroll when they do not fit. Five entries and their gaps fill the
--- viewport, so that the strip at either end, or centred on the player's entry, shows five whole entries and no
--- name cut at its edge.
local STRIP_WIDTH, STRIP_INSET, STRIP_SPACING, STRIP_SHOWN = 780, 12, 6, 5
local STRIP_ENTRY = math.floor((STRIP_WIDTH - 2 * STRIP_INSET - (STRIP_SHOWN - 1) * STRIP_SPACING) / STRIP_SHOWN)

local function strip()
    local row = kit.node {
        name = "Row", width = STRIP_ENTRY, height = 104, active = false, class = "BoardGameLeaderboardItemUI",
        fields = {
            rank = "Content/Rank", badge = "Content/Badge", playerName = "Content/Name", score = "Content/Points/Score",
            content = "Content", curPlayerFill = "Fill", raycastBlocker = "Fill",
        },
        components = { { class = "LayoutElement", preferred = { STRIP_ENTRY, 104 } } },
        kit.image { name = "Fill", sprite = "inset", stretch = 4, color = "#ffe9a8" },
        kit.node {
            name = "Content", stretch = true,
            kit.text { name = "Rank", text = "4", style = "body", font_size = 30, anchor = "top", y = -6, width = 56,
                height = 36 },
            kit.icon { name = "Badge", sprite = GROUP .. ":place1_icon", size = 44, anchor = "top", y = -2 },
            kit.text { name = "Name", text = "", style = "body", font_size = 20, y = -4, width = STRIP_ENTRY - 10,
                height = 26, fields = { wrap = false } },
            kit.row {
                name = "Points", anchor = "bottom", y = 6, spacing = 4,
                kit.icon { sprite = GROUP .. ":score_icon", size = 26 },
                kit.text { name = "Score", text = "0", style = "body", font_size = 22, width = 86, height = 28,
                    fields = { wrap = false } },
            },
        },
    }
    return kit.image {
        name = "Strip", sprite = GROUP .. ":strip", anchor = "top", y = -hud.HEIGHT - 84, width = STRIP_WIDTH,
        height = 124,
        components = {
            { class = "ScrollRect", content = "Viewport/Content", viewport = "Viewport", vertical = false },
            {
                class = "HorizontalLeaderboardHandler", scrollRect = ".", viewportLayoutGroup = "Viewport",
                contentLayoutGroup = "Viewport/Content", contentSizeFitter = "Viewport/Content",
            },
        },
        kit.node {
            name = "Viewport", stretch = { left = STRIP_INSET, right = STRIP_INSET, top = 10, bottom = 10 },
            components = {
                { class = "RectMask" },
                { class = "HorizontalLayoutGroup", align = "Center", controlWidth = true },
            },
            kit.node {
                name = "Content", anchor = "left", pivot = { 0, 0.5 }, stretch = { top = 0 },
                components = {
                    { class = "HorizontalLayoutGroup", spacing = STRIP_SPACING, align = "Left" },
                    { class = "SizeFitter", width = "Preferred" },
                },
            },
        },
        row,
    }
end

local function popup(name, size, caption)
    return kit.node {
        name = name, active = false, width = size * 5, height = caption and size * 2 or math.ceil(size * 1.2),
        class = "PopupReward",
        fields = { rImage = "Lines/Line/Icon", rText = "Lines/Line/Text",
            rCaption = caption and "Lines/Caption" or nil, canvasGroup = "." },
        components = { { class = "CanvasGroup" } },
        kit.column {
            name = "Lines", spacing = 2,
            caption and kit.text { name = "Caption", text = "", style = "orange", font_size = 40, width = 400,
                height = 52, fields = { wrap = false } },
            kit.row {
                name = "Line", spacing = 4,
                kit.icon { name = "Icon", size = size },
                kit.text { name = "Text", text = "", style = "light", font_size = math.floor(size * 0.7),
                    width = size * 3, height = size, fields = { wrap = false } },
            },
        },
    }
end

--- Where the reward popups rise, over everything else: below the strip of players, which they stop short of.
local STRIP_BOTTOM = hud.HEIGHT + 84 + 124
local function rewards()
    return kit.node {
        name = "Rewards", stretch = { left = 0, right = 0, bottom = 0, top = STRIP_BOTTOM }, class = "RewardsAnimator",
        fields = {
            canvas = "..", templateBig = "Big", templateLocal = "Local", templateInfo = "Info", root = ".",
            basePos = { 0, 50 + STRIP_BOTTOM / 2 }, distance = 200, timeBig = 1.2, timeLocal = 1.0,
        },
        popup("Big", 96),
        popup("Local", 44),
        popup("Info", 64, true),
    }
end

local function find(node, name)
    if node.name == name then
        return node
    end
    for _, child in ipairs(node.children or {}) do
        local found = find(child, name)
        if found then
            return found
        end
    end
end

local function throw_button()
    local button = rewards_kit.currency_button {
        name = "Throw", key = "ROLL", color = "orange", width = 360, height = 112, anchor = "bottom", y = 30,
    }
    -- The price is in tickets.
    local icon = find(find(button, "Price"), "Icon")
    for _, component in ipairs(icon.components) do
        if component.class == "OrvelImage" then
            component.spriteName = "ticket_icon2"
        end
    end
    return button
end

local scene = kit.with_resources(scenes.root {
    name = "event_boardgame_ms",
    class = "BoardGameMainScreen",
    fields = {
        backButton = "Canvas/Hud/Back", canvas = "Canvas", fieldRoot = "Canvas/Board/Field",
        lapsText = "Canvas/Laps/Text", tokenRt = "Canvas/Board/Token", tokenImage = "Canvas/Board/Token",
        btnRoll = "Canvas/Throw", ticketsText = "Canvas/Tickets/Count", rewardsAnimator = "Canvas/Rewards",
        leaderboardHandler = "Canvas/Strip", scoresContent = "Canvas/Strip/Viewport/Content",
        scoreItem = "Canvas/Strip/Row", dice = "Canvas/Board/DiceView", diceCamera = "Canvas/Board/DiceView",
    },
    components = { { class = "EscKeyHandler", button = "Back" } },
    scenes.canvas {
        kit.image { name = "Backdrop", sprite = "Sprite:event_boardgame_backs:main_screen", stretch = true },
        hud.bar {
            currencies = { "energy", "gold", "diamonds" },
            hud.corner_button { name = "Back", icon = "glyph_back" },
        },
        kit.ribbon { key = "TITLE", anchor = "top", y = -hud.HEIGHT + 4, color = "green" },
        strip(),
        board(),
        kit.row {
            name = "Laps", sprite = "pill", anchor = "bottom_left", x = 24, y = 158, padding = { 22, 8 }, spacing = 8,
            kit.icon { sprite = GROUP .. ":lap_sign", size = 40 },
            kit.text { name = "Text", text = "0/2", style = "light", font_size = 30, width = 170, height = 44,
                fields = { wrap = false } },
        },
        kit.row {
            name = "Tickets", sprite = "pill", anchor = "bottom_right", x = -24, y = 158, padding = { 22, 8 },
            spacing = 8,
            kit.icon { sprite = "ticket_icon2", size = 48 },
            kit.text { name = "Count", text = "0", style = "light", font_size = 34, width = 110, height = 48,
                fields = { wrap = false } },
        },
        throw_button(),
        rewards(),
    },
}, { "Audio:event_boardgame_ms" })

-- The throws that the dice replay, recorded by the content builder beside the scene.
scene.diceThrows = {
    seed = 20261229,
    count = 30,
    maxTime = 2.5,
    spawnPoints = SPAWNS,
    laneHalfWidth = 1.75,
    rotation = { { 0, 0, 0 }, { 360, 360, 360 } },
    force = { { -1, 6, -18 }, { 1, 10, -10 } },
    torque = { { -3, -3, -3 }, { 3, 3, 3 } },
}

return scene
