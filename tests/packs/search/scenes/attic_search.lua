local scenes = require("kit.scenes")

-- At the default camera the whole attic of 810 by 1440 shows.
return scenes.root {
    name = "attic_search",
    class = "HoLocation",
    scenes.rect { name = "background", width = 810, height = 1440, color = "#f6e6c4", order = -1 },
    scenes.hidden { name = "cup", x = 100, y = 1000, width = 80, height = 80, color = "#62c6ff", order = 2 },
    scenes.hidden { name = "jar_a", group = "jars", x = 300, y = 1000, width = 60, height = 60, color = "#ffd45a" },
    scenes.hidden { name = "jar_b", group = "jars", x = 400, y = 1000, width = 60, height = 60, color = "#ffd45a" },
    scenes.hidden { name = "lamp_1", set = "lamp", x = 100, y = 700, width = 100, height = 100, color = "#8fdc4a" },
    scenes.hidden { name = "lamp_2", set = "lamp", x = 500, y = 700, width = 100, height = 100, color = "#8fdc4a" },
    scenes.hidden {
        name = "box", x = 100, y = 400, width = 200, height = 200, color = "#b9834a", order = 1, difficulty = 3,
        scenes.rect { name = "shelf", width = 200, height = 100, color = "#5b3a21", order = 4,
            polygon = scenes.box(200, 100) },
    },
    scenes.hidden { name = "pen", x = 600, y = 1200, width = 40, height = 80, color = "#f79c1e", difficulty = 2 },
    scenes.hidden { name = "cap", x = 600, y = 1000, width = 60, height = 40, color = "#2b8fe0", difficulty = 2 },
    scenes.hidden { name = "under_panel", x = 300, y = 100, width = 60, height = 60, color = "#ffffff" },
    scenes.hidden { name = "far", x = 700, y = 1500, width = 50, height = 50, color = "#ffffff" },
    scenes.mask { name = "lock", x = 560, y = 400, polygon = scenes.box(140, 140) },
    scenes.rect { name = "hint_sparkle", width = 40, height = 40, color = "#ffffff", active = false },
    { name = "cursor", components = { { class = "GameCursor" } } },
}
