-- The picture at the head of an event's window: a card of sky with rounded corners, 580 units wide, and behind what
-- stands on it the glow of a light.
local svg = require("kit.svg")

local picture = {}

local WIDTH = 580

--- The card of `parts`, drawn in order, `height` units high.
function picture.sprite(height, parts)
    return svg.sprite(WIDTH, height, parts)
end

--- The card's sky, `height` units high, from the first of `colors` at the top to the second at the foot.
function picture.sky(height, colors)
    return svg.vertical("sky", colors) .. svg.rect(0, 0, WIDTH, height, 24, "url(#sky)")
end

--- A light of white fading into `color`, in the middle of the card's width and `y` units from its top.
function picture.glow(y, radius, color)
    return svg.radial("glow", { { 0, "#ffffff", 0.9 }, { 1, color, 0 } })
        .. svg.circle(WIDTH // 2, y, radius, "url(#glow)")
end

return picture
