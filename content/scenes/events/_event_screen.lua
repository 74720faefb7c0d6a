-- What the merge events' main screens share: the backdrop, the bar with the way back, the title, the timer and play.
local kit = require("kit")
local hud = require("kit.hud")

local screen = {}

--- The event's backdrop over the whole screen.
function screen.backdrop(group)
    return kit.image { name = "Backdrop", sprite = "Sprite:" .. group .. ":main_screen", stretch = true }
end

function screen.top()
    return {
        hud.bar {
            currencies = { "event_energy", "gold", "diamonds" },
            hud.corner_button { name = "Back", icon = "glyph_back" },
        },
        kit.ribbon { key = "TITLE", anchor = "top", y = -hud.HEIGHT - 12, color = "green" },
    }
end

--- The countdown above the play button at the bottom.
function screen.bottom()
    return {
        kit.row {
            name = "TimerPanel", sprite = "pill", anchor = "bottom", y = 170, padding = { 24, 8 }, spacing = 10,
            kit.icon { sprite = "clock", size = 48 },
            kit.text { name = "Time", text = "0:00:00", style = "light", font_size = 36, width = 220, height = 48,
                fields = { wrap = false } },
        },
        kit.button {
            name = "Play", key = "common:BTN_PLAY", color = "green", font_size = 54,
            anchor = "bottom", y = 42, width = 376, height = 122,
        },
    }
end

return screen
