-- The restoration of a finished area: its video with soft edges, the characters' lines below it.
local kit = require("kit")

local VIDEO_SIZE = 600
--- How far in from the picture's edges it fades out.
local FEATHER = 56

return kit.window {
    class = "WinAreaRestored", title = "TITLE", color = "green", width = 700, spacing = 16,
    fields = { videoPlayer = "Video", subtitles = "Subtitle" },
    kit.node {
        name = "Frame", size = VIDEO_SIZE,
        components = { { class = "Image" }, { class = "SoftMask", softness = FEATHER } },
        kit.node {
            name = "Video", stretch = true,
            components = {
                { class = "CanvasVideoRenderer" },
                { class = "TheoraVideoPlayerUi", fitToTransform = true, preserveAspect = true, disableSound = false },
                { class = "ShaderEffectsUI", effectsList = { { name = "SoftMask" } } },
            },
        },
    },
    kit.text {
        name = "Subtitle", width = VIDEO_SIZE, height = 100, font_size = 34,
        components = { { class = "Subtitles", textOutput = "Subtitle", player = "Video" } },
    },
}
