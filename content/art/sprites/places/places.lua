-- The pictures over conversations: each area as Poppy finds it, and as she leaves it.
local svg = require("kit.svg")

local WIDTH, HEIGHT = 720, 440
local DAY, GLOOM, NIGHT = { "#58b9f7", "#cdeeff" }, { "#8fa3b8", "#d9dfe2" }, { "#232a66", "#7a5aa8", "#ffb27a" }

--- `ground` is SVG; `things` are { icon, x of its middle, y of its foot, size }, from back to front.
local function place(sky, ground, things)
    local parts = { svg.vertical("sky", sky), svg.rect(0, 0, WIDTH, HEIGHT, 0, "url(#sky)"), ground }
    for _, thing in ipairs(things) do
        local name, x, y, size = table.unpack(thing)
        parts[#parts + 1] = svg.icon(name, x - size / 2, y - size, size)
    end
    parts.saturation = sky == GLOOM and 0.55 or nil
    return svg.sprite(WIDTH, HEIGHT, parts)
end

local MEADOW = svg.vertical("grass", { "#9bd95a", "#55b033" })
    .. svg.path("M0 240Q150 170 330 225T720 200V440H0z", "#a9dc86")
    .. svg.path("M0 290Q300 225 720 280V440H0z", "url(#grass)")
    .. svg.path("M335 290C300 350 370 380 290 440H440C470 370 370 350 385 290z", "#f1d9a2")

local function street()
    local parts = {
        svg.path("M0 230Q200 170 400 220T720 200V440H0z", "#a9dc86"),
        svg.rect(0, 300, WIDTH, 140, 0, "#d9bf94"),
    }
    for row = 0, 3 do
        for column = 0, 10 do
            parts[#parts + 1] = svg.rect(column * 72 - row % 2 * 36, 307 + row * 34, 64, 27, 12, "#ecd8b0")
        end
    end
    return table.concat(parts)
end

local function bakery(window_color)
    local parts = {
        street(),
        svg.rect(200, 110, 320, 215, 6, { fill = "#ffe9c2", stroke = "#8d5a2b", stroke_width = 4 }),
        svg.path("M180 118L235 45H485L540 118z", { fill = "#d9654b", stroke = "#8d3a24", stroke_width = 4 }),
        svg.rect(222, 185, 180, 110, 8, { fill = window_color, stroke = "#8d5a2b", stroke_width = 5 }),
        svg.rect(424, 185, 74, 140, 8, { fill = "#b9733a", stroke = "#8d5a2b", stroke_width = 5 }),
        svg.circle(438, 260, 5, "#ffd45a"),
    }
    for stripe = 0, 7 do
        parts[#parts + 1] = svg.path(("M%d 140h42v38a21 18 0 0 1-42 0z"):format(192 + stripe * 42),
            { fill = stripe % 2 == 0 and "#f0594a" or "#fffaf0", stroke = "#8d3a24", stroke_width = 2 })
    end
    return table.concat(parts)
end

local function harbour(sea, lamp_color, beam)
    return table.concat({
        svg.vertical("sea", sea),
        svg.rect(0, 250, WIDTH, 190, 0, "url(#sea)"),
        svg.path("M60 290h70M250 310h90M400 345h70M480 400h90M340 275h50", svg.stroke("#ffffff", 4, 0.35)),
        beam and svg.path("M600 92L0 10V190z", { fill = "#fff2a8", opacity = 0.35 }) or "",
        svg.path("M490 305Q520 240 600 245T720 262V320Q600 335 490 305z", "#8b8798"),
        svg.path("M565 265L580 112H620L635 265z", { fill = "#fffaf0", stroke = "#5b3a21", stroke_width = 3 }),
        svg.path("M577 150H623L627 182H573zM571 210H629L632 240H568z", "#e8473a"),
        svg.rect(582, 74, 36, 38, 4, { fill = lamp_color, stroke = "#5b3a21", stroke_width = 3 }),
        svg.path("M572 76L600 48 628 76z", { fill = "#e8473a", stroke = "#5b3a21", stroke_width = 3 }),
        svg.path("M40 380V440M170 380V440M300 380V440", svg.stroke("#7a4a22", 18)),
        svg.rect(-10, 368, 345, 30, 6, { fill = "#c98f52", stroke = "#7a4a22", stroke_width = 4 }),
    })
end

return {
    garden_before = place(GLOOM, MEADOW, {
        { "cloud", 130, 130, 130 }, { "cloud", 590, 120, 110 }, { "derelict-house", 360, 310, 220 },
        { "evergreen-tree", 110, 320, 170 }, { "evergreen-tree", 620, 300, 130 }, { "rock", 560, 380, 90 },
        { "wilted-flower", 200, 400, 90 }, { "herb", 80, 425, 90 }, { "fallen-leaf", 660, 425, 70 },
    }),
    garden_after = place(DAY, MEADOW, {
        { "sun", 620, 130, 115 }, { "cloud", 130, 120, 110 }, { "house-with-garden", 360, 310, 230 },
        { "deciduous-tree", 110, 325, 190 }, { "fountain", 590, 340, 140 }, { "butterfly", 225, 190, 55 },
        { "sunflower", 70, 430, 105 }, { "sunflower", 155, 420, 90 }, { "cat", 255, 400, 90 },
        { "tulip", 520, 428, 80 }, { "tulip", 590, 432, 80 }, { "rose", 660, 428, 85 },
    }),
    bakery_before = place(GLOOM, bakery("#5d6675"), {
        { "cloud-with-rain", 100, 140, 120 }, { "cloud", 630, 120, 110 }, { "spider-web", 265, 285, 80 },
        { "package", 140, 370, 100 }, { "package", 570, 365, 80 }, { "fallen-leaf", 400, 420, 65 },
    }),
    bakery_after = place(DAY, bakery("#ffe28a"), {
        { "sun", 640, 120, 105 }, { "pretzel", 360, 118, 75 }, { "bread", 258, 290, 62 },
        { "croissant", 313, 290, 58 }, { "shortcake", 368, 290, 58 }, { "deciduous-tree", 95, 330, 190 },
        { "potted-plant", 565, 345, 95 }, { "bicycle", 620, 425, 130 }, { "cat", 220, 410, 90 },
    }),
    harbour_before = place(GLOOM, harbour({ "#5f8fb0", "#3c6488" }, "#5d6675"), {
        { "cloud", 140, 140, 140 }, { "cloud", 390, 120, 110 }, { "anchor", 80, 378, 95 }, { "wood", 220, 380, 75 },
        { "canoe", 440, 420, 120 },
    }),
    harbour_after = place(NIGHT, harbour({ "#5a5cb0", "#23306e" }, "#fff2a8", true), {
        { "sparkles", 90, 90, 65 }, { "crescent-moon", 470, 75, 60 }, { "ferry", 330, 315, 180 },
        { "sailboat", 520, 425, 115 }, { "red-paper-lantern", 50, 372, 75 }, { "red-paper-lantern", 135, 372, 75 },
        { "cat", 250, 378, 80 },
    }),
}
