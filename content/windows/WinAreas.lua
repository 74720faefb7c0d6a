local kit = require("kit")

local CARD_WIDTH, CARD_HEIGHT, ROW_HEIGHT = 420, 330, 366
local PICTURE_WIDTH, PICTURE_HEIGHT, PICTURE_Y = 384, 240, 30
--- The list puts its rows 110 units left and 170 right of its middle; this centres the pair.
local CARD_X = -30

--- The path from a card in the left column up to the next one, from the card's middle.
local PATH = { { 238, -34 }, { 276, -10 }, { 302, 28 }, { 313, 73 }, { 310, 119 }, { 296, 163 } }

--- The node of the path on one side, where `direction` is 1 or -1, and the names of its dots.
local function path(name, direction)
    local node, names = { name = name }, {}
    for index, point in ipairs(PATH) do
        names[index] = name .. index
        node[index] = kit.icon {
            name = names[index], sprite = "areas_win:areas_path_off", size = 32, x = direction * point[1], y = point[2],
        }
    end
    return kit.node(node), names
end

local left_path, left_dots = path("PathLeft", -1)
local right_path, right_dots = path("PathRight", 1)

local function portrait(name)
    return kit.icon { name = name, sprite = "areas_win:areas_char_poppy", size = 92 }
end

local card = kit.node {
    name = "AreaCard", active = false, anchor = "top", pivot = { 0.5, 1 }, width = CARD_WIDTH, height = ROW_HEIGHT,
    class = "AreaView",
    fields = {
        caption = "Caption",
        progressPanel = "Progress",
        progress = "Progress",
        progressText = "Label",
        spinner = "Spinner",
        areaIcon = "Picture",
        areaIconEffects = "Picture",
        lockedIcon = "Lock",
        completedPanel = "Completed",
        portraitsPanel = "Portraits",
        portraits = { "Portrait1", "Portrait2" },
        dotsPanelLeft = "PathLeft",
        dotsLeft = left_dots,
        dotsPanelRight = "PathRight",
        dotsRight = right_dots,
    },
    kit.image {
        name = "Card", sprite = "card", x = CARD_X, width = CARD_WIDTH, height = CARD_HEIGHT,
        left_path,
        right_path,
        kit.image {
            name = "Picture", y = PICTURE_Y, width = PICTURE_WIDTH, height = PICTURE_HEIGHT,
            components = { { class = "ShaderEffectsUI" } },
        },
        kit.spinner { y = PICTURE_Y },
        kit.text { name = "Caption", font_size = 36, anchor = "bottom", y = 18, width = 370, height = 52 },
        kit.progress { slider = true, x = 84, y = -60, width = 196 },
        kit.icon { name = "Lock", sprite = "lock", size = 120, y = PICTURE_Y },
        kit.icon { name = "Completed", sprite = "areas_win:areas_stamp", size = 112, x = 140, y = -44, rotation = 8 },
        kit.row {
            name = "Portraits", x = -110, y = -46, spacing = -12,
            portrait("Portrait1"),
            portrait("Portrait2"),
        },
    },
}

return kit.window {
    class = "WinAreas", title = "TITLE", color = "orange", width = 772, height = 1224, y = -40,
    fields = { areaTemplate = "AreaCard", scrollView = "List/Content" },
    kit.image { name = "Map", sprite = "inset", anchor = "top", pivot = { 0.5, 1 }, y = -84, width = 716, height = 0 },
    kit.list {
        class = "AreasScrollView", fields = { backImage = "Map" }, row_height = ROW_HEIGHT, spacing = 0,
        anchor = "top", y = -84, width = 716, height = 3 * ROW_HEIGHT,
        card,
    },
}
