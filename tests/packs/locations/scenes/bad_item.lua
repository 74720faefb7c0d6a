local scenes = require("kit.scenes")

-- A button cannot do without a polygon.
return scenes.root { name = "bad_item", scenes.mask { name = "button", class = "SceneItemButton" } }
