-- The tournaments' signs: the points of the merge tournament, the board game's tickets and the prizes of the first
-- places, which texts and leaderboard rows show.
local svg = require("kit.svg")
local palette = require("kit.palette")

--- A heap of gems on a plinth, larger for a better place.
local function place_reward(place)
    local size = ({ 112, 100, 92, 84 })[place]
    local offset = (112 - size) / 2
    return svg.sprite(112, 112, {
        svg.ellipse(56, 98, 44, 10, { fill = "#000000", opacity = 0.18 }),
        svg.icon("gem-stone", offset, offset - 4, size),
        place < 4 and svg.icon("sparkles", 70, 0, 40) or "",
    })
end

return {
    tournament_crown_icon = { icon = "crown", size = 112, outline = 3 },
    ticket_icon2 = { icon = "ticket", size = 112, outline = 3 },
    tournament_place1_reward = place_reward(1),
    tournament_place2_reward = place_reward(2),
    tournament_place3_reward = place_reward(3),
    tournament_place4_reward = place_reward(4),
    tournament_badge = svg.sprite(64, 64, {
        svg.vertical("face", { palette.orange.top, palette.orange.bottom }),
        svg.circle(32, 33, 29, palette.orange.lip),
        svg.circle(32, 31, 29, "url(#face)"),
    }),
}
