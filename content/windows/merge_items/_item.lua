local kit = require("kit")

--- The node "Item": the plain view of a merge item, `y` above its parent's centre.
return function(y)
    return kit.node {
        name = "Item", size = 100, y = y, class = "BaseBoardItem", fields = { icon = "Icon" },
        kit.icon { size = 100 },
    }
end
