-- What the paintings of the areas have in common. Each function returns SVG text.
local svg = require("kit.svg")

local scenery = { WIDTH = 810, HEIGHT = 1440 }

--- The style of a shape that is outlined like the icons beside it.
function scenery.inked(fill, width)
    return { fill = fill, stroke = "#5b3a21", stroke_width = width or 4, stroke_linejoin = "round" }
end

function scenery.at(x, y, scale, parts)
    return svg.element("g", { transform = ("translate(%s %s) scale(%s)"):format(x, y, scale), table.concat(parts) })
end

--- Joins what `draw(index)` returns for 0 to `count` - 1.
function scenery.times(count, draw)
    local parts = {}
    for index = 0, count - 1 do
        parts[#parts + 1] = draw(index)
    end
    return table.concat(parts)
end

--- Calls `draw(x, y, index)` for points spread evenly, but not in rows, over a rectangle.
function scenery.scatter(count, x, y, width, height, draw)
    return scenery.times(count, function(index)
        local across, down = (index * 0.7548777 + 0.1) % 1, (index * 0.5698403 + 0.3) % 1
        return draw(math.floor(x + width * across), math.floor(y + height * down), index)
    end)
end

function scenery.sky(horizon, colors)
    return svg.vertical("sky", colors) .. svg.rect(0, 0, scenery.WIDTH, horizon, 0, "url(#sky)")
end

function scenery.sun(x, y, radius)
    return svg.radial("sun", { { 0, "#fffbd6", 1 }, { 0.25, "#fff0a0", 0.8 }, { 1, "#fff0a0", 0 } })
        .. svg.circle(x, y, radius, "url(#sun)")
end

function scenery.cloud(x, y, scale, color)
    color = color or "#ffffff"
    return svg.element("g", {
        opacity = 0.92,
        scenery.at(x, y, scale, {
            svg.rect(-110, -20, 220, 62, 31, color),
            svg.circle(-42, -22, 44, color),
            svg.circle(26, -32, 54, color),
        }),
    })
end

function scenery.bird(x, y, scale, color)
    return scenery.at(x, y, scale, { svg.path("M-26 0Q-12-14 0 2Q12-14 26 0", svg.stroke(color, 5)) })
end

function scenery.shadow(x, y, radius)
    return svg.ellipse(x, y, radius, radius / 5, { fill = "#2b2a10", opacity = 0.18 })
end

--- An icon whose foot is at (x, y).
function scenery.placed(icon, x, y, size)
    return svg.icon(icon, x - size / 2, y - size, size)
end

--- The same, on its shadow.
function scenery.standing(icon, x, y, size)
    return scenery.shadow(x, y - size * 0.06, size * 0.4) .. scenery.placed(icon, x, y, size)
end

return scenery
