-- The painting of each area, by its id. `focus` is the height that its card is centred on.
local svg = require("kit.svg")
local scenery = require("art.sprites.areas._scenery")

local PAINTINGS = {
    garden = { picture = require("art.sprites.areas._garden"), focus = 750 },
    bakery = { picture = require("art.sprites.areas._bakery"), focus = 700 },
    harbour = { picture = require("art.sprites.areas._harbour"), focus = 570 },
}

local paintings = {}

--- One recipe for each area, from `make(picture, focus)`.
function paintings.each(make)
    local recipes = {}
    for id, painting in pairs(PAINTINGS) do
        recipes[id] = make(painting.picture, painting.focus)
    end
    return recipes
end

--- Recipes that fill the screen, with further `settings`.
function paintings.whole(settings)
    return paintings.each(function(picture)
        settings[1] = picture
        return svg.sprite(scenery.WIDTH, scenery.HEIGHT, settings)
    end)
end

return paintings
