local scenes = require("kit.scenes")

-- A corner of the attic where one of the two objects has no outline to tap or to measure.
return scenes.root {
    name = "attic_corner",
    class = "HoLocation",
    scenes.rect { name = "background", width = 810, height = 1440, color = "#f6e6c4", order = -1 },
    scenes.hidden { name = "stool", x = 100, y = 1000, width = 80, height = 80, color = "#62c6ff" },
    scenes.rect {
        name = "ghost", tag = "hiddenObj", x = 400, y = 1000, width = 80, height = 80, color = "#ffd45a",
        components = { { class = "HOSettingsBase", groupName = "", setName = "", difficulty = 1 } },
    },
}
