-- The parts of progress bars, sliders, toggles and badges.
local svg = require("kit.svg")
local palette = require("kit.palette")

local function bar_fill(colors)
    return svg.sprite(40, 28, {
        border = { 14, 0, 14, 0 },
        svg.vertical("face", { colors.top, colors.bottom }),
        svg.rect(0, 0, 40, 28, 14, "url(#face)"),
        svg.rect(7, 3.5, 26, 8, 4, { fill = palette.white, opacity = 0.4 }),
    })
end

local function badge(colors)
    return svg.sprite(48, 48, {
        border = { 23, 0, 23, 0 },
        svg.vertical("face", { colors.top, colors.bottom }),
        svg.rect(1, 3, 46, 45, 22, { fill = palette.outline, opacity = 0.3 }),
        svg.rect(1, 1, 46, 44, 22, palette.white),
        svg.rect(4, 4, 40, 38, 19, "url(#face)"),
    })
end

local function knob(x, y, radius)
    return svg.vertical("knob", { palette.white, palette.cream_deep })
        .. svg.circle(x, y + 2, radius, palette.edge_deep)
        .. svg.circle(x, y, radius, palette.edge)
        .. svg.circle(x, y, radius - 2.5, "url(#knob)")
end

--- The two switches have one outline, so that "on" hides "off" when laid over it.
local function switch(colors, knob_x, mark)
    return svg.sprite(112, 60, {
        svg.vertical("track", { colors.bottom, colors.top }),
        svg.rect(0, 0, 112, 60, 30, colors.lip),
        svg.rect(2.5, 4.5, 107, 53, 26.5, "url(#track)"),
        mark,
        knob(knob_x, 29, 24),
    })
end

local CHECK = "M14 30L26 42L48 15"

local sprites = {
    bar_track = svg.sprite(48, 36, {
        border = { 18, 0, 18, 0 },
        svg.rect(0, 0, 48, 36, 18, "#5e3a1a"),
        svg.rect(2, 4, 44, 30, 15, "#7d5229"),
    }),
    -- A slider's line is cut off, not stretched, so it is drawn at its full length.
    slider_line = svg.sprite(320, 20, {
        svg.vertical("face", { palette.green.top, palette.green.bottom }),
        svg.rect(0, 0, 320, 20, 10, "url(#face)"),
        svg.rect(6, 2.5, 308, 6, 3, { fill = palette.white, opacity = 0.4 }),
    }),
    knob = svg.sprite(56, 56, { knob(28, 27, 26), svg.circle(28, 27, 9, palette.green.bottom) }),
    switch_off = switch(palette.grey, 30, svg.circle(82, 30, 9, svg.stroke(palette.white, 5, 0.8))),
    switch_on = switch(palette.green, 82, svg.path("M21 31L29 39L43 22", svg.stroke(palette.white, 6))),
    tick = svg.sprite(60, 56, {
        svg.path(CHECK, svg.stroke(palette.green.ink, 15)),
        svg.path(CHECK, svg.stroke(palette.green.top, 9)),
    }),
    badge_done = svg.sprite(48, 48, {
        svg.vertical("face", { palette.green.top, palette.green.bottom }),
        svg.circle(24, 25.5, 22.5, { fill = palette.outline, opacity = 0.3 }),
        svg.circle(24, 23, 22.5, palette.white),
        svg.circle(24, 23, 19.5, "url(#face)"),
        svg.path("M14.5 24L21.5 31L34 16.5", svg.stroke(palette.white, 5.5)),
    }),
}
for _, color in ipairs({ "green", "orange", "blue", "red" }) do
    sprites["bar_" .. color] = bar_fill(palette[color])
    sprites["badge_" .. color] = badge(palette[color])
end
return sprites
