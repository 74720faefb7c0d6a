-- The pictures on the areas' cards: a strip of each painting, with round corners.
local svg = require("kit.svg")
local paintings = require("art.sprites.areas._paintings")
local scenery = require("art.sprites.areas._scenery")

local WIDTH, HEIGHT = 384, 240
local SCALE = WIDTH / scenery.WIDTH

return paintings.each(function(picture, focus)
    return svg.sprite(WIDTH, HEIGHT, {
        svg.element("clipPath", { id = "card", svg.rect(0, 0, WIDTH, HEIGHT, 16, "#000000") }),
        svg.element("g", { clip_path = "url(#card)", scenery.at(0, HEIGHT / 2 - focus * SCALE, SCALE, { picture }) }),
    })
end)
