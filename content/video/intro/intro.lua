-- The opening: the run-down village at dusk, Poppy arriving with her basket, the first seedling, and the dawn.
local svg = require("kit.svg")
local film = require("video._film")
local scenery = require("art.sprites.areas._scenery")
local village = require("art.sprites.areas._garden")

local WIDTH, HEIGHT = scenery.WIDTH, scenery.HEIGHT
local LENGTH = 12

local run_down = film.run_down(village, 0, 0, WIDTH, HEIGHT)
local restored = film.document(WIDTH, HEIGHT, 0, 0, { village })

--- What moves: the light of the hour, Poppy, the seedling and the sparkles.
local function action(time)
    local dawn = film.between(time, 6.5, 10.5)
    local walk = film.between(time, 1, 5)
    local step = math.abs(math.sin(time * 7)) * 14 * (walk > 0 and walk < 1 and 1 or 0)
    local poppy_x, poppy_y = math.floor(-160 + walk * 430), math.floor(1170 - step)
    local growth = film.between(time, 5.2, 8)
    local parts = {
        svg.vertical("dusk", { "#1b1d4d", "#5b3a6b" }),
        svg.rect(0, 0, WIDTH, HEIGHT, 0, { fill = "url(#dusk)", opacity = 0.62 * (1 - dawn) }),
        svg.radial("dawn", { { 0, "#ffd59a", 0.75 }, { 1, "#ff9f6b", 0 } }),
        svg.circle(600, 520, 760, { fill = "url(#dawn)", opacity = 0.3 * dawn * (1 - film.between(time, 10.5, 12)) }),
        scenery.shadow(poppy_x, poppy_y, 70),
        scenery.placed("woman-farmer", poppy_x, poppy_y, 250),
        scenery.placed("basket", poppy_x + 80, poppy_y - 30, 110),
    }
    local seedling = math.floor(150 * growth)
    if seedling >= 12 then
        parts[#parts + 1] = scenery.shadow(470, 1232, 40 * growth)
        parts[#parts + 1] = scenery.placed("seedling", 470, 1232, seedling)
    end
    local sparkling = film.between(time, 7, 9) * (1 - film.between(time, 11, 12))
    parts[#parts + 1] = film.sparkles(time, 180, 760, 520, 560, sparkling)
    return film.document(WIDTH, HEIGHT, 0, 0, parts)
end

return {
    width = 540,
    height = 960,
    fps = 24,
    length = LENGTH,
    frame = function(time)
        return { run_down, { svg = restored, opacity = film.between(time, 7, 10.5) }, action(time) }
    end,
    -- A lullaby that brightens with the dawn.
    sound = {
        volume = 0.6,
        reverb = 0.4,
        tempo = 95,
        { instrument = "celesta", notes = "A4:1 C5 E5 C5 | G4 B4 D5 B4 | F4 A4 C5 A4 | E4 G#4 B4 E5:2 r:2",
            volume = 0.7 },
        { instrument = "strings-slow", notes = "A2:4 G2 F2 E2", volume = 0.4 },
        { instrument = "celesta", at = 15, notes = "C6:0.5 E6 G6 C7:2", volume = 0.6 },
    },
}
