-- The chests of the opening close-up, closed and open. Both states share one canvas, so the body stays in its place.
local svg = require("kit.svg")
local palette = require("kit.palette")
local colors = require("art.ui._chest_colors")

local SIDE = 400
local BANDS = { 82, 282 }
local BAND_WIDTH = 36
local LIGHT = "#fff3b0"

local function edged(fill, width)
    return { fill = fill, stroke = palette.outline, stroke_width = width or 5 }
end

local function shade(opacity)
    return { fill = palette.outline, opacity = opacity }
end

local function gloss(opacity)
    return { fill = palette.white, opacity = opacity }
end

local function rivet(x, y)
    return svg.circle(x, y, 5.5, edged("url(#metal)", 2.5))
end

local function sprite(style, parts)
    return svg.sprite(SIDE, SIDE, {
        scale = 0.75,
        svg.vertical("body", style.body),
        svg.vertical("metal", style.metal),
        svg.vertical("inside", { palette.mix(style.body[2], palette.outline, 0.55), style.body[2], "#ffd45a" }),
        svg.radial("glow", { { 0, palette.white, 1 }, { 0.45, LIGHT, 0.8 }, { 1, LIGHT, 0 } }),
        table.concat(parts),
    })
end

local function bands(top, bottom)
    local parts = {}
    for _, x in ipairs(BANDS) do
        parts[#parts + 1] = svg.rect(x, top, BAND_WIDTH, bottom - top, 9, edged("url(#metal)", 4.5))
            .. svg.rect(x + 6, top + 8, 6, bottom - top - 16, 3, gloss(0.55))
            .. rivet(x + 20, top + (bottom - top) * 0.36)
            .. rivet(x + 20, top + (bottom - top) * 0.68)
    end
    return table.concat(parts)
end

local function rim(y)
    return svg.rect(34, y, 332, 28, 11, edged("url(#metal)")) .. svg.rect(48, y + 6, 304, 5, 2.5, gloss(0.6))
end

local function body()
    return table.concat({
        svg.path("M46 250h308l-9 118q-1 18-19 18H74q-18 0-19-18z", edged("url(#body)", 6)),
        svg.path("M49 262h302l-2 26H51z", shade(0.22)),
        svg.path("M53 308h294M56 346h288", svg.stroke(palette.outline, 3.5, 0.35)),
        bands(256, 391),
        svg.rect(44, 364, 50, 30, 10, edged("url(#metal)", 4.5)),
        svg.rect(306, 364, 50, 30, 10, edged("url(#metal)", 4.5)),
        rim(244),
    })
end

local function lock_plate()
    return svg.path("M164 240q0-14 14-14h44q14 0 14 14v44q0 26-36 40q-36-14-36-40z", edged("url(#metal)"))
        .. svg.path("M174 262v-20q0-6 6-6h22", svg.stroke(palette.white, 4, 0.7))
        .. svg.circle(200, 268, 11, palette.outline)
        .. svg.path("M196 270h8l4 28h-16z", palette.outline)
end

local function playing_card(x, y, angle, color)
    return svg.element("g", {
        transform = ("translate(%s %s) rotate(%s)"):format(x, y, angle),
        svg.rect(-24, -33, 48, 66, 8, edged(palette.cream, 4)),
        svg.rect(-17, -26, 34, 52, 4, color),
        svg.path("M0-12l4 8l9 1l-7 6l2 9l-8-5l-8 5l2-9l-7-6l9-1z", "#ffe27a"),
    })
end

local function fan(count, y, step)
    local parts = {}
    for index = 1, count do
        local offset = index - (count + 1) / 2
        local color = palette[({ "blue", "red", "green" })[(index - 1) % 3 + 1]].bottom
        parts[index] = playing_card(200 + offset * step, y + offset * offset * 4, offset * 16, color)
    end
    return table.concat(parts)
end

local function gem(color)
    return svg.path("M178 150h44l18 22l-40 40l-40-40z", edged(color.bottom, 4.5))
        .. svg.path("M180 153h40l14 18h-68z", color.top)
        .. svg.path("M186 172l14 33l14-33l-14-18z", gloss(0.4))
end

local function coins()
    local parts = {}
    for _, at in ipairs({ { 170, 222 }, { 228, 220 }, { 130, 236 }, { 200, 234 }, { 268, 235 }, { 94, 246 },
        { 162, 246 }, { 238, 247 }, { 304, 246 } }) do
        parts[#parts + 1] = svg.circle(at[1], at[2], 22, edged("#ffc531", 3.5))
            .. svg.circle(at[1], at[2], 13, { fill = "#ffe27a", stroke = "#e0920f", stroke_width = 2.5 })
    end
    return table.concat(parts)
end

--- `emblem` goes on the lid.
local function closed(style, emblem)
    return sprite(style, {
        body(),
        svg.path("M42 232v-38q0-76 76-76h164q76 0 76 76v38z", edged("url(#body)", 6)),
        svg.path("M52 160h296M44 196h312", svg.stroke(palette.outline, 3.5, 0.3)),
        svg.rect(128, 128, 144, 13, 6.5, gloss(0.45)),
        bands(114, 230),
        rim(220),
        emblem,
        lock_plate(),
    })
end

--- `content` shows above the rim.
local function open(style, content)
    return sprite(style, {
        svg.path("M70 212L44 96q-10-62 62-62h188q72 0 62 62L330 212z", edged("url(#body)", 6)),
        svg.rect(86, 29, 36, 40, 9, edged("url(#metal)", 4.5)),
        svg.rect(278, 29, 36, 40, 9, edged("url(#metal)", 4.5)),
        svg.path("M66 214L40 84q-3-20 18-20h284q21 0 18 20L334 214z", edged("url(#metal)")),
        svg.path("M84 214L62 84h276L316 214z", edged("url(#inside)", 4)),
        svg.path("M70 126h260M77 168h246", svg.stroke(palette.outline, 3, 0.25)),
        svg.rect(176, 50, 48, 44, 12, edged("url(#metal)", 4.5)),
        rivet(200, 72),
        svg.path("M66 210h268l28 40H38z", edged("url(#metal)")),
        svg.path("M80 218h240l20 30H60z", "#ffd45a"),
        svg.ellipse(200, 204, 180, 104, "url(#glow)"),
        content,
        body(),
        lock_plate(),
    })
end

local GIFT = { body = { "#ffe27a", "#f7a928" }, metal = { palette.red.top, palette.red.bottom } }

local function gift_box()
    return svg.rect(72, 226, 256, 166, 16, edged("url(#body)", 6))
        .. svg.rect(75, 229, 250, 30, 0, shade(0.16))
        .. svg.rect(172, 226, 56, 166, 0, edged("url(#metal)", 4.5))
end

local function gift_lid(transform)
    return svg.element("g", {
        transform = transform,
        svg.path("M200 178C150 80 84 108 104 152q14 28 96 26z", edged("url(#metal)")),
        svg.path("M200 178C250 80 316 108 296 152q-14 28-96 26z", edged("url(#metal)")),
        svg.path("M180 166q-34-40-48-22q6 20 48 22M220 166q34-40 48-22q-6 20-48 22", shade(0.3)),
        svg.rect(54, 178, 292, 64, 16, edged("url(#body)", 6)),
        svg.rect(70, 187, 260, 9, 4.5, gloss(0.55)),
        svg.rect(168, 178, 64, 64, 0, edged("url(#metal)", 4.5)),
        svg.rect(176, 148, 48, 38, 16, edged("url(#metal)")),
    })
end

local sprites = {
    gift_chest = sprite(GIFT, { gift_box(), gift_lid("translate(0 0)") }),
    gift_chest_open = sprite(GIFT, {
        svg.ellipse(200, 220, 170, 100, "url(#glow)"),
        gift_lid("translate(8 -84) rotate(-14 200 210)"),
        svg.element("g", { transform = "translate(200 -6) scale(0.94 1) translate(-200 0)", coins() }),
        gift_box(),
    }),
}
for number, style in ipairs(colors.cards) do
    sprites["collection_chest" .. number] = closed(style, fan(number, 172, 40))
    sprites["collection_chest" .. number .. "_open"] = open(style, fan(number + 2, 218, 46))
end
for number, style in ipairs(colors.rewards) do
    local color = palette[({ "green", "orange", "red", "blue" })[number]]
    sprites["reward_chest" .. number] = closed(style, gem(color))
    sprites["reward_chest" .. number .. "_open"] = open(style, coins())
end
return sprites
