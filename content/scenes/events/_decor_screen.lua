-- The main screen of a decor event: a framed picture whose pieces the player reveals, one for each stage reached.
local kit = require("kit")
local scenes = require("kit.scenes")
local screen = require("scenes.events._event_screen")

--- The pieces' places inside the picture of 700 x 760 units: x, y from its centre. Each piece is 180 units a side,
--- and no two of them may overlap, nor reach the frame.
local PLACES = { { -200, 240 }, { 40, 250 }, { 230, 50 }, { -170, 10 }, { 40, -50 }, { -210, -250 }, { 210, -250 } }

return function(options)
    local pieces, names = {}, {}
    for index, at in ipairs(PLACES) do
        local name = "Piece" .. index
        names[index] = name
        pieces[index] = kit.node {
            name = name, size = 180, x = at[1], y = at[2],
            class = "EventMergeDecorStage",
            fields = { partImage = "Part", starImage = "StarMark", button = ".", extraImages = { "Shine" } },
            components = { { class = "Image", color = "#ffffff00" }, { class = "OrvelButton" } },
            kit.image { name = "Place", sprite = "event_decor:place", stretch = true },
            -- The piece's faint shape keeps a place that is still to be won from showing as an empty box.
            kit.icon { name = "Hint", sprite = "event_decor:" .. options.theme .. "_" .. index, size = 150,
                color = "#8d5a2b38" },
            kit.image { name = "Shine", sprite = "glow", size = 200, color = "#fff3c8" },
            kit.icon { name = "Part", sprite = "event_decor:" .. options.theme .. "_" .. index, size = 170 },
            kit.image { name = "StarMark", sprite = "event_decor:star_mark", size = 64, anchor = "top", y = 10 },
        }
    end
    return kit.with_resources(scenes.root {
        name = options.name,
        class = options.class,
        fields = {
            rootCanvas = "Canvas", backArea = "PictureArea", btnPlay = "Play", btnBack = "Back", btnInfo = "Info",
            timerPanel = "TimerPanel", timerText = "TimerPanel/Time", stages = names, selectAnyText = "ChooseHint",
            star = "Star", starOffset = { 0, -20 }, starApplyScale = 0.6, maxChooseLevels = 2,
        },
        components = { { class = "EscKeyHandler", button = "Back" } },
        scenes.canvas {
            screen.backdrop(options.backs),
            -- The area that the screen scales to cover the canvas covers it already, so that the framed picture
            -- keeps its size between the title and the timer on a screen of any shape.
            kit.node {
                name = "PictureArea", stretch = true,
                kit.image {
                    name = "Picture", sprite = "frame", width = 700, height = 760, y = 60,
                    kit.image { name = "Canvas2", sprite = "rounded", color = "#fff8e6", stretch = 24 },
                    pieces,
                },
            },
            screen.top(),
            kit.icon_button { name = "Info", icon = "glyph_info", anchor = "top_right", x = -18,
                y = -230 },
            kit.text { name = "ChooseHint", key = "CHOOSE", style = "light", font_size = 36, anchor = "bottom",
                y = 300, width = 640, height = 60 },
            kit.node {
                name = "Star", size = 200, anchor = "bottom", y = 120,
                class = "DecorStarView", fields = { panel = ".", glowCanvasGroup = "Glow", star = "StarIcon" },
                kit.image {
                    name = "Glow", sprite = "glow", size = 260, color = "#ffe9a0",
                    components = { { class = "CanvasGroup" } },
                    kit.image { name = "Rays", sprite = "rays", size = 300, color = "#ffe9a0" },
                    kit.image { name = "CrossRays", sprite = "rays", size = 260, color = "#fff6d0", rotation = 45 },
                },
                kit.icon { name = "StarIcon", sprite = "star", size = 130 },
            },
            screen.bottom(),
        },
    })
end
