local kit = require("kit")
local scenes = require("kit.scenes")

return scenes.root {
    name = "shed",
    scenes.canvas {
        components = { { class = "EscKeyHandler", button = "Back" } },
        kit.node { name = "Back", anchor = "top_left", raycast = true, class = "Button" },
    },
}
