-- What an item can wear on a board: a web, a bubble and the ring of a timer.
local svg = require("kit.svg")
local palette = require("kit.palette")

--- Spun from the lower left corner, so that the item behind it can still be told.
local function web()
    local spokes = 5
    local function point(spoke, radius)
        local angle = math.pi / 2 * (spoke - 1) / (spokes - 1)
        return ("%.1f %.1f"):format(5 + radius * math.sin(angle), 95 - radius * math.cos(angle))
    end
    local threads = {}
    for spoke = 1, spokes do
        threads[#threads + 1] = ("M5 95L%s"):format(point(spoke, 88))
        for _, radius in ipairs(spoke < spokes and { 26, 50, 76 } or {}) do
            threads[#threads + 1] = ("M%sQ%s %s"):format(point(spoke, radius), point(spoke + 0.5, radius * 0.8),
                point(spoke + 1, radius))
        end
    end
    local outline = table.concat(threads)
    return svg.sprite(100, 100, {
        svg.path(outline, svg.stroke(palette.outline, 4, 0.3)),
        svg.path(outline, svg.stroke(palette.white, 2, 0.95)),
    })
end

local function timer_back(colors)
    return svg.sprite(32, 32, { svg.circle(16, 16, 15.5, colors.ink), svg.circle(16, 16, 13.5, palette.white) })
end

local function timer(colors)
    return svg.sprite(22, 22, { svg.circle(11, 11, 11, colors.bottom) })
end

return {
    web = web(),
    bubble = svg.sprite(100, 100, {
        svg.radial("film", { { 0, "#ffffff", 0.08 }, { 0.66, "#a8e0ff", 0.26 }, { 1, "#5db7f5", 0.72 } }),
        svg.circle(50, 50, 47.5, "url(#film)"),
        svg.circle(50, 50, 47.5, svg.stroke(palette.white, 2.5, 0.95)),
        svg.path("M17 41A35 35 0 0 1 38 17", svg.stroke(palette.white, 6, 0.85)),
        svg.circle(48, 14, 3, { fill = palette.white, opacity = 0.85 }),
        svg.path("M85 62A37 37 0 0 1 66 84", svg.stroke(palette.white, 3, 0.55)),
    }),
    bubble_timer_back = timer_back(palette.blue),
    bubble_timer = timer(palette.blue),
    emitter_timer_back = timer_back(palette.orange),
    emitter_timer = timer(palette.orange),
}
