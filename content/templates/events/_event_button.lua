-- The home screen's tile of one timed event: its picture and countdown. It shows only while its event runs, and a tap
-- opens the event. `options` are those of the tile, with `event` the event's name, `icon` its picture and `button` the
-- button's class, when not the plain one.
local kit = require("kit")
local hud = require("kit.hud")
local nodes = require("kit.nodes")

return function(options)
    local event, icon, class = options.event, options.icon, options.button or "SpecifiedGameEventButton"
    options.event, options.icon, options.button = nil, nil, nil
    return kit.tappable(nodes.merge({
        sprite = "card", size = 124,
        components = {
            { class = class, button = ".", timerGo = "Timer", timerText = "Timer",
                eventName = event },
        },
        kit.icon { sprite = icon, size = 80, y = 14 },
        hud.tile_caption { name = "Timer", fields = { wrap = false } },
    }, options))
end
