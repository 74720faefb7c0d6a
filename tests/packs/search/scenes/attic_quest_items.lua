local scenes = require("kit.scenes")

return scenes.root {
    name = "attic_quest_items",
    art = true,
    scenes.sprite { sprite = "key", polygon = scenes.box(64, 64) },
    scenes.sprite { sprite = "key_icon" },
}
