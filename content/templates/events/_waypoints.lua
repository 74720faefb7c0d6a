-- A row of an event's stages: waypoints joined by bars, each waypoint plain or with a small or big chest, and a tick
-- once reached. `count` waypoints, `step` apart; the screen's script sets the modes and the value.
local kit = require("kit")

local function waypoint(index, x)
    return kit.node {
        name = "Waypoint" .. index, size = 96, x = x,
        class = "GameEventWaypoint",
        fields = { wpProgress = "Plain", wpDone = "Done", lbSmall = "Small", lbBig = "Big", glow = "Glow" },
        kit.image { name = "Glow", sprite = "glow", size = 150, color = "#ffe9a0" },
        kit.image { name = "Plain", sprite = "button_round_blue", size = 64 },
        kit.icon { name = "Small", sprite = "chest1_reward", size = 80 },
        kit.icon { name = "Big", sprite = "chest3_reward", size = 96 },
        kit.icon { name = "Done", sprite = "badge_done", size = 56 },
    }
end

return function(options)
    local count, step = options.count or 5, options.step or 140
    local children, waypoints, bars = {}, {}, {}
    local left = -(count - 1) * step / 2
    for index = 1, count do
        local x = left + (index - 1) * step
        bars[index] = "Bar" .. index
        waypoints[index] = "Waypoint" .. index
        children[#children + 1] = kit.progress {
            name = "Bar" .. index, slider = true, width = step - 40, height = 24, x = x - step / 2,
        }
        children[#children + 1] = waypoint(index, x)
    end
    return kit.node {
        name = options.name or "Waypoints", width = count * step, height = 110, x = options.x, y = options.y,
        anchor = options.anchor,
        components = { { class = "GameEventProgress", wpList = waypoints, wpSliders = bars } },
        children,
    }
end
