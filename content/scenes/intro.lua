-- The opening video, fitted to the screen with its aspect kept, its subtitles, and a button to skip it.
local kit = require("kit")
local scenes = require("kit.scenes")

return kit.with_resources(scenes.root {
    name = "intro",
    class = "IntroScene",
    scenes.video { name = "IntroVideo", video = "intro:intro", width = scenes.WIDTH, height = scenes.HEIGHT },
    scenes.canvas {
        kit.text {
            name = "Subtitle", style = "light", font_size = 40, anchor = "bottom", y = 70, width = 720, height = 130,
            components = { { class = "Subtitles", player = "IntroVideo", textOutput = "." } },
        },
        kit.button {
            name = "Skip", key = "SKIP", color = "blue", anchor = "top_right", x = -30, y = -40,
            width = 230, height = 76, font_size = 32,
            components = { { class = "EscKeyHandler", button = "." } },
        },
    },
})
