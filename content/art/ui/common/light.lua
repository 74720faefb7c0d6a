-- Glows and shadows to put behind things.
local svg = require("kit.svg")
local palette = require("kit.palette")

local GOLD = "#ffd968"

local function rays(count, radius)
    local wedges = {}
    for index = 1, count do
        local half_width = math.pi / count * (index % 2 == 0 and 0.58 or 0.36)
        local angle = 2 * math.pi * index / count
        wedges[index] = ("M0 0L%.2f %.2fA%d %d 0 0 1 %.2f %.2fz"):format(
            radius * math.cos(angle - half_width), radius * math.sin(angle - half_width), radius, radius,
            radius * math.cos(angle + half_width), radius * math.sin(angle + half_width))
    end
    return table.concat(wedges)
end

return {
    glow = svg.sprite(128, 128, {
        scale = 0.5,
        svg.radial("glow", { { 0, palette.white, 1 }, { 0.35, palette.white, 0.6 }, { 0.7, palette.white, 0.16 },
            { 1, palette.white, 0 } }),
        svg.circle(64, 64, 64, "url(#glow)"),
    }),
    rays = svg.sprite(256, 256, {
        scale = 0.75,
        svg.radial("fade", { { 0, "#fff6c9", 1 }, { 0.45, GOLD, 0.7 }, { 1, GOLD, 0 } }),
        svg.radial("core", { { 0, "#fff6c9", 1 }, { 0.5, GOLD, 0.45 }, { 1, GOLD, 0 } }),
        svg.element("g", { transform = "translate(128 128)", svg.path(rays(16, 126), "url(#fade)") }),
        svg.circle(128, 128, 92, "url(#core)"),
    }),
    shadow = svg.sprite(96, 32, {
        svg.radial("shade", { { 0.3, palette.outline, 0.35 }, { 1, palette.outline, 0 } }),
        svg.ellipse(48, 16, 48, 16, "url(#shade)"),
    }),
}
