local scenes = require("kit.scenes")

return scenes.root {
    name = "chest",
    scenes.rect { name = "background", width = 600, height = 1000, color = "#b9834a" },
    scenes.mask { name = "lid", order = 1, polygon = scenes.box(600, 1000) },
}
