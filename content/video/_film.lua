-- What the videos share: whole documents over the paintings' canvas, and the curves of their moments.
local svg = require("kit.svg")
local scenery = require("art.sprites.areas._scenery")

local film = {}

--- A document of `width` by `height` canvas units, showing the painting's part from (x, y).
function film.document(width, height, x, y, parts)
    return svg.element("svg", {
        xmlns = "http://www.w3.org/2000/svg",
        width = width,
        height = height,
        viewBox = ("%d %d %d %d"):format(x, y, width, height),
        table.concat(parts),
    })
end

--- From 0 before `from` to 1 after `to`, easing in and out.
function film.between(time, from, to)
    local share = math.max(0, math.min(1, (time - from) / (to - from)))
    return share * share * (3 - 2 * share)
end

--- The painting worn out: faded, darkened, cracked and overgrown.
function film.run_down(painting, x, y, width, height)
    local worn = svg.element("filter", {
        id = "worn",
        svg.element("feColorMatrix", { type = "saturate", values = 0.12 }),
    })
    local cracks = scenery.times(9, function(index)
        local cx = math.floor(x + (index * 0.618 % 1) * width)
        local cy = math.floor(y + height * (0.45 + (index * 0.382 % 1) * 0.5))
        return svg.path(("M%d %dl%d %dl%d %dl%d %d"):format(cx, cy, 18, 22, -10, 26, 16, 30),
            svg.stroke("#3b342c", 5, 0.6))
    end)
    local weeds = scenery.scatter(14, x + 20, y + height * 0.55, width - 40, height * 0.4, function(px, py, index)
        return scenery.placed(index % 3 == 0 and "fallen-leaf" or "herb", px, py, 44 + index % 4 * 10)
    end)
    return film.document(width, height, x, y, {
        "<defs>", worn, "</defs>",
        svg.element("g", { filter = "url(#worn)", painting }),
        svg.rect(x, y, width, height, 0, { fill = "#4a4238", opacity = 0.35 }),
        cracks,
        weeds,
    })
end

--- Sparkles that rise and twinkle over a restored place, strongest at `strength` 1.
function film.sparkles(time, x, y, width, height, strength)
    if strength <= 0 then
        return ""
    end
    return scenery.times(12, function(index)
        local phase = (time * 0.9 + index * 0.37) % 1
        local px = x + ((index * 0.7548777 + 0.1) % 1) * width
        local py = y + height * (0.9 - phase * 0.7 - (index * 0.5698403 % 1) * 0.2)
        local size = math.floor((30 + index % 3 * 14) * math.sin(phase * math.pi))
        if size < 12 then
            return ""
        end
        local sparkle = scenery.placed("sparkles", math.floor(px), math.floor(py), size)
        return svg.element("g", { opacity = strength, sparkle })
    end)
end

return film
