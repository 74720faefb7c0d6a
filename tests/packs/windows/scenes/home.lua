local kit = require("kit")
local scenes = require("kit.scenes")

return scenes.root {
    name = "home",
    scenes.canvas {
        components = { { class = "AppExitHandler", text = "Hint" } },
        kit.text { name = "Hint", text = "Again?" },
    },
}
