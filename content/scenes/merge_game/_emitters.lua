-- The four emitters under the board. A level with fewer uses those on the right.
local kit = require("kit")

local WIDTH, HEIGHT, SPACING = 124, 120, 6

--- By the number of chains that an emitter drops: the size of their icons, and where each stands.
local ICON_SETS = {
    { size = 88, { 0, 0 } },
    { size = 60, { -20, 16 }, { 18, -14 } },
    { size = 50, { 0, 22 }, { -24, -20 }, { 22, -20 } },
    { size = 46, { -23, 22 }, { 23, 22 }, { -23, -22 }, { 23, -22 } },
}

local function icon_sets()
    local names, sets = {}, {}
    for count, set in ipairs(ICON_SETS) do
        local icon_names, icons = {}, {}
        for index, place in ipairs(set) do
            icon_names[index] = "Chain" .. index
            icons[index] = kit.icon {
                name = icon_names[index], size = set.size, x = place[1], y = place[2],
                components = { { class = "EmitterItem", icon = "." } },
            }
        end
        names[count] = "Set" .. count
        sets[count] = kit.node {
            name = names[count], y = 3, active = false,
            class = "EmitterItemsSet", fields = { panel = ".", items = icon_names },
            icons,
        }
    end
    return names, sets
end

local function emitter(number)
    local set_names, sets = icon_sets()
    return kit.node {
        name = "Emitter" .. number, width = WIDTH, height = HEIGHT, anchor = "left",
        x = (number - 1) * (WIDTH + SPACING),
        class = "Game.MergeGames.MergeGame.Emitter",
        fields = {
            button = "Button", itemsSets = set_names, energyIcon = "Energy", timerPanel = "Resting",
            timerImage = "Remaining", skipButton = "Skip",
        },
        kit.tappable {
            sprite = "card", stretch = true, sound = "", active = false,
            sets,
            kit.image {
                name = "Resting", sprite = "board:emitter_shade", color = "#d8c9ad66", active = false,
                stretch = { left = 7, right = 7, top = 4, bottom = 10 },
                kit.image {
                    name = "Remaining", sprite = "board:emitter_shade", color = "#5b3a2166", stretch = true,
                    fields = { type = "Filled", fillMethod = "Radial", fillReversed = true },
                },
                kit.icon { name = "Clock", sprite = "clock", size = 44, anchor = "top_left", x = -8, y = 8 },
            },
            kit.icon { name = "Energy", sprite = "energy_icon", size = 46, anchor = "bottom_right", x = 8, y = -2 },
            kit.icon {
                name = "Skip", sprite = "button_round_green", size = 50, anchor = "bottom_right", x = 5, y = -3,
                active = false,
                kit.icon { name = "Sign", sprite = "glyph_skip", size = 32, y = 2 },
            },
        },
    }
end

return kit.node {
    name = "Emitters", width = 4 * WIDTH + 3 * SPACING, height = HEIGHT, anchor = "right",
    emitter(1), emitter(2), emitter(3), emitter(4),
}
