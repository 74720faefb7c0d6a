local kit = require("kit")
local scenes = require("kit.scenes")

local FRAMES = { "f0", "f1", "f2", "f3" }

local sparks = kit.effects.shimmer { name = "sparks", position = { 600, 300 }, play = true }
table.insert(sparks.components, { class = "SceneItemParticle" })

return scenes.root {
    name = "garden",
    art = true,
    scenes.rect { name = "background", width = 1620, height = 1440, color = "#8fdc4a", order = -1 },
    scenes.sprite { sprite = "tree", layout = true, order = 1, polygon = scenes.box(300, 300) },
    scenes.sprite { sprite = "apple", x = 500, y = 700, order = 5, polygon = scenes.box(100, 100) },
    scenes.mask { name = "hedge", x = 450, y = 650, order = 2, polygon = scenes.box(400, 200) },
    scenes.sprite {
        sprite = "bell", x = 900, y = 300, polygon = scenes.box(100, 100),
        class = "SceneItemButton", fields = { pressedObj = "rung" },
        scenes.rect { name = "rung", width = 100, height = 100, color = "#ffd45a" },
    },
    scenes.animation { name = "flame", x = 700, y = 1000, group = "flame", frames = FRAMES, fps = 10 },
    sparks,
}
