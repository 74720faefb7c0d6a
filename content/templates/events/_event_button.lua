-- The home screen's tile of one timed event: its picture and countdown. It shows only while its event runs, and a tap
-- opens the event. `options` are those of the tile, with `event` the event's name and `icon` its picture.
local kit = require("kit")
local nodes = require("kit.nodes")

return function(options)
    local event, icon = options.event, options.icon
    options.event, options.icon = nil, nil
    return kit.tappable(nodes.merge({
        sprite = "card", size = 124,
        components = {
            { class = "SpecifiedGameEventButton", button = ".", timerGo = "Timer", timerText = "Timer",
                eventName = event },
        },
        kit.icon { sprite = icon, size = 80, y = 14 },
        kit.text { name = "Timer", style = "light", font_size = 24, anchor = "bottom", y = 8, width = 116,
            height = 30, fields = { wrap = false } },
    }, options))
end
