local kit = require("kit")
local nodes = require("kit.nodes")
local scenes = require("kit.scenes")

--- A scene with a badge that other scenes have as well.
return function(name)
    local badge = nodes.merge(kit.badge_component("mail"), { class = "BadgeMultiple" })
    return scenes.root { name = name, scenes.canvas { kit.badge { components = { badge } } } }
end
