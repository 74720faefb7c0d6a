-- Where the game begins.
local kit = require("kit")
local scenes = require("kit.scenes")

return kit.with_resources(scenes.root {
    name = "main_screen",
    scenes.canvas { kit.image { name = "Area", sprite = "Sprite:areas:start", stretch = true } },
})
