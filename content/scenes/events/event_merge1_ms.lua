-- Merge event 1's main screen: six stage markers climb the meadow, each filling with the event's XP, the current one
-- in a ring of light, each with the chest it pays.
local kit = require("kit")
local scenes = require("kit.scenes")
local screen = require("scenes.events._event_screen")

local STAGES = 6
--- The chest that each stage pays, as the event's stages list them: two bronze, two silver, a gold and a crystal one.
local CHESTS = { "tournament_reward1", "tournament_reward1", "tournament_reward2", "tournament_reward2",
    "tournament_reward3", "tournament_reward4" }
--- From the bottom: a path that winds up the hill.
local PATH = { { -180, 320 }, { 150, 420 }, { -120, 530 }, { 190, 640 }, { -160, 750 }, { 120, 860 } }

local function marker(index)
    local at = PATH[index]
    return kit.node {
        name = "Stage" .. index, size = 150, anchor = "bottom", x = at[1], y = at[2],
        class = "EventMergeMsStage",
        fields = { selection = "Selection", starImage = "Star", caption = "Num", reward = "Reward" },
        -- Round rays behind the disc, which a square frame from the board would not fit.
        kit.image { name = "Selection", sprite = "rays", size = 240 },
        kit.image { name = "Disc", sprite = "button_round_blue", size = 120 },
        kit.image { name = "StarBack", sprite = "star", size = 96, color = "#00000040",
            fields = { type = "Simple", preserveAspect = true } },
        kit.image { name = "Star", sprite = "star", size = 96,
            fields = { type = "Filled", fillMethod = "Vertical", preserveAspect = true } },
        kit.text { name = "Num", text = tostring(index), style = "light", font_size = 36, width = 60, height = 44 },
        kit.icon { name = "Reward", sprite = CHESTS[index], size = 76,
            anchor = "right", x = 40, y = 30 },
    }
end

local markers = {}
local names = {}
for index = 1, STAGES do
    markers[index] = marker(index)
    names[index] = "Stage" .. index
end

return kit.with_resources(scenes.root {
    name = "event_merge1_ms",
    class = "EventMerge1MainScreen",
    fields = {
        btnPlay = "Play", btnBack = "Back", timerPanel = "TimerPanel", timerText = "TimerPanel/Time", stages = names,
    },
    components = { { class = "EscKeyHandler", button = "Back" } },
    scenes.canvas {
        screen.backdrop("event_merge1_backs"),
        screen.top(),
        kit.text { name = "Hint", key = "HINT", style = "light", font_size = 32, anchor = "top", y = -290,
            width = 640, height = 90 },
        markers,
        screen.bottom(),
    },
})
