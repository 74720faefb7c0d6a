-- The pieces that every leaderboard's window shows alike: the rows of its players and the error over its list.
local basics = require("kit.basics")
local layouts = require("kit.layouts")

local leaderboard = {}

--- The template "Row" of a list of players, of that `class` and `fields`, `width` and `height`. Its "Content" holds
--- the card, the green card that marks the player's own row, the medal of the first places, the rank and the name,
--- which leaves `name_right` units at the right for the row's own `parts`.
function leaderboard.row(options)
    return basics.node {
        name = "Row", active = false, anchor = "top", pivot = { 0.5, 1 }, width = options.width,
        height = options.height, class = options.class, fields = options.fields,
        basics.node {
            name = "Content", stretch = true,
            basics.image { name = "Back", sprite = "card", stretch = { left = 4, right = 4, top = 3, bottom = 3 } },
            basics.image {
                name = "Mine", sprite = "card_green", stretch = { left = 4, right = 4, top = 3, bottom = 3 },
            },
            basics.icon {
                name = "Medal", sprite = "leaderboard:lb_place1_medal", size = 74, anchor = "left", x = 20,
            },
            basics.text {
                name = "Rank", font_size = 36, anchor = "left", x = 14, width = 86, height = 50,
                fields = { wrap = false },
            },
            basics.text {
                name = "Name", font_size = 32, align = "Left", height = 48,
                stretch = { left = 112, right = options.name_right, top = 0 },
                -- Shrinks to its place, for the longest name that a service takes, of the widest letters.
                fields = { wrap = false, markup = false, minSize = 8 },
            },
            options.parts,
        },
    }
end

--- The hidden "Error" that stands in the list's place, `y` from the window's middle, while the service cannot be
--- reached.
function leaderboard.error(y)
    return layouts.column {
        name = "Error", active = false, y = y, spacing = 16,
        basics.icon { sprite = "leaderboard:error", size = 120 },
        basics.text { key = "common:TRANSACTION_ERROR", width = 560, font_size = 34 },
    }
end

return leaderboard
