local svg = require("kit.svg")

--- Pictures of 20 x 10 units for the areas from "a1" to that number.
return function(count)
    local recipes = {}
    for number = 1, count do
        recipes["a" .. number] = svg.sprite(20, 10, { svg.rect(0, 0, 20, 10, 0, "#44aa66") })
    end
    return recipes
end
