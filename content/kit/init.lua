-- The widget kit: everything that scenes and windows are composed of. docs/content.md shows how to use it.
local nodes = require("kit.nodes")

return nodes.merge(
    { palette = require("kit.palette"), effects = require("kit.effects"), component = nodes.component },
    require("kit.basics"),
    require("kit.layouts"),
    require("kit.controls"),
    require("kit.indicators"),
    require("kit.windows"))
