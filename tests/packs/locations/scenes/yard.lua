local kit = require("kit")
local scenes = require("kit.scenes")

return scenes.root {
    name = "yard",
    scenes.mask { name = "gate", x = 300, y = 600, polygon = scenes.box(200, 200) },
    scenes.canvas {
        kit.node { name = "Back", size = 200, raycast = true, y = 400,
            components = { { class = "Button", transition = "None" }, { class = "BackButtonHandler" } } },
    },
}
