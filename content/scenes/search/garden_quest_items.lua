-- The quest items of the garden's searches: what the bag shows, and what a finger carries out of it.
local scenes = require("kit.scenes")

return scenes.root {
    name = "garden_quest_items",
    art = true,
    scenes.sprite {
        sprite = "shed_key", sorting_layer = "OverUI", polygon = { { 8, 30 }, { 82, 30 }, { 82, 62 }, { 8, 62 } },
    },
    scenes.sprite { sprite = "shed_key_icon" },
}
