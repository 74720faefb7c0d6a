-- The garden shed, a search for Rose's lost things, 1080 by 1440 units, of which a narrow window shows the middle;
-- the panel covers the floor, so nothing is hidden there. Objects sit on the shelves, the pegboard, the workbench
-- and the window sill; the shears lie in the chest under its lid, which the key opens. The objects' outlines are
-- traced from their pictures.
local kit = require("kit")
local scenes = require("kit.scenes")

--- The outline of an icon of `size` units, which leaves out the clear corners of its picture.
local function outline(size)
    local inset, corner = math.floor(size * 0.1), math.floor(size * 0.28)
    local far = size - inset
    return {
        { inset + corner, inset }, { far - corner, inset }, { far, inset + corner }, { far, far - corner },
        { far - corner, far }, { inset + corner, far }, { inset, far - corner }, { inset, inset + corner },
    }
end

local function object(name, x, y, options)
    options = options or {}
    return scenes.hidden {
        name = name, sprite = options.sprite or name, x = x, y = y, order = options.order or 3,
        group = options.group, set = options.set, difficulty = options.difficulty or 1,
        polygon = "trace",
        options.front,
    }
end

--- A piece of furniture in front of the lower part of an object, which hides that part.
local function front(name, sprite, x, y, width, height)
    return scenes.sprite {
        name = name, sprite = sprite, x = x, y = y, order = 8, polygon = scenes.box(width, height),
    }
end

return kit.with_resources(scenes.root {
    name = "garden_shed",
    art = true,
    class = "HoLocation",
    fields = { amountOfItemsToFind = 10, maxSceneScale = 2.5 },
    -- Painted at half the resolution of other art, so shown at twice its size.
    scenes.sprite { name = "background", sprite = "background", order = -1, scale = { 2, 2 } },

    -- The top shelf and the window sill.
    object("teapot", 150, 1022, { difficulty = 1 }),
    object("candle_1", 270, 1022, { sprite = "candle", set = "candle", difficulty = 2 }),
    object("alarm_clock", 390, 1022, { difficulty = 1 }),
    object("sunflower", 640, 1086, { difficulty = 2 }),
    object("snail_1", 830, 1092, { sprite = "snail", group = "snails", difficulty = 3 }),
    object("gloves_3", 470, 1200, { sprite = "gloves", set = "gloves", difficulty = 2 }),

    -- The shelf beside the window.
    object("bolt_1", 620, 882, { sprite = "bolt", group = "bolts", difficulty = 3 }),
    object("magnet", 735, 882, { difficulty = 2 }),
    object("gloves_1", 850, 882, { sprite = "gloves", set = "gloves", difficulty = 1 }),

    -- The pegboard and the workbench.
    object("hammer", 150, 700, { difficulty = 1 }),
    object("wrench", 270, 700, { difficulty = 1 }),
    object("screwdriver", 390, 700, { difficulty = 2 }),
    object("saw", 160, 562, { difficulty = 1 }),
    object("bolt_2", 430, 600, { sprite = "bolt", group = "bolts", difficulty = 3 }),
    object("flashlight", 560, 562, { difficulty = 1 }),
    object("apple_1", 680, 564, { sprite = "apple", group = "apples", difficulty = 1 }),
    object("candle_2", 780, 564, { sprite = "candle", set = "candle", difficulty = 2 }),

    -- Below the workbench, some half behind the things in front of them.
    object("apple_2", 300, 402, { sprite = "apple", group = "apples", difficulty = 2 }),
    object("snail_2", 560, 402, { sprite = "snail", group = "snails", difficulty = 3 }),
    object("candle_3", 160, 402, { sprite = "candle", set = "candle", difficulty = 3 }),
    object("bucket", 200, 282, { difficulty = 2, front = front("bucket_front", "crate_front", -27, 0, 150, 60) }),
    object("mushroom", 420, 282, { difficulty = 3, front = front("mushroom_front", "pot_front", -7, 0, 110, 50) }),
    object("basket", 530, 282, { difficulty = 1 }),
    object("gloves_2", 620, 290, { sprite = "gloves", set = "gloves", difficulty = 3 }),
    object("apple_3", 700, 700, { sprite = "apple", group = "apples", difficulty = 2 }),

    -- Where only a wide window reaches.
    object("broom", 10, 290, { difficulty = 1 }),
    object("snail_3", 970, 1210, { sprite = "snail", group = "snails", difficulty = 3 }),
    object("bolt_3", 975, 760, { sprite = "bolt", group = "bolts", difficulty = 2 }),

    -- The chest: the shears lie under its lid, and the key that opens it lies above the window.
    scenes.sprite { name = "chest", sprite = "chest", x = 710, y = 282, order = 2 },
    object("shears", 790, 396, { order = 3, difficulty = 2 }),
    scenes.sprite {
        name = "lid", sprite = "lid", x = 705, y = 400, order = 6, polygon = scenes.box(250, 90),
        scenes.mask { name = "lock", x = 95, y = 10, order = 7, polygon = scenes.box(60, 70) },
    },
    scenes.sprite { name = "shed_key", sprite = "shed_key_scene", x = 700, y = 1262, order = 4,
        polygon = outline(90) },

    { name = "hint_sparkle", active = false, children = { {
        name = "glow", position = { -60, -60 },
        components = {
            { class = "OrvelSprite", spriteName = "hint", groupName = "garden_shed" },
            { class = "SortingOrderProvider", sortingLayer = "SceneMain", sortingOrder = 40 },
        },
    } } },
    { name = "cursor", components = { { class = "GameCursor" } } },
    -- The way back, also by the back key, which answers only to the current scene.
    scenes.canvas {
        kit.icon_button {
            name = "back_button", icon = "glyph_back", anchor = "top_left", x = 20, y = -20,
            components = { { class = "EscKeyHandler", button = "." } },
        },
    },
})
