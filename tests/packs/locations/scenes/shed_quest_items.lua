local scenes = require("kit.scenes")

return scenes.root {
    name = "shed_quest_items",
    art = true,
    scenes.sprite { sprite = "lamp", polygon = { { 3, -4 }, { 50, 0 }, { 0, 50 } } },
}
