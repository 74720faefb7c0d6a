-- The shared particle effects, drawn with the sprites of the group "Particles". Lengths are canvas units.
local nodes = require("kit.nodes")
local basics = require("kit.basics")

local effects = {}

-- Deep enough to show on the cream of the board.
local GOLD = { "#ffffff", "#ffc531", "#ffa51e" }
local FESTIVE = { "#ff6b5e", "#ffd45a", "#8fdc4a", "#62c6ff", "#c58bff", "#ff9ed2" }
local TWINKLE = { 0, 1, 0.85, 0.5, 0 }
local FADE_LATE = { 1, 1, 1, 1, 0 }

--- One particle system. `settings` are its fields; the list part holds further systems that play with it.
--- `options`, which every effect takes, are `name`, `position`, `scale`, `play` (start at once), `in_canvas` (draw
--- among the UI) and `renderer` (the fields of its renderers, such as their sorting order).
function effects.system(name, sprite, settings, options)
    return {
        name = name,
        components = nodes.flatten({
            nodes.merge({ class = "ParticleSystem", duration = 0.1 }, settings),
            nodes.merge({ class = "ParticleRenderer" }, options.renderer or {}),
            options.in_canvas and { class = "EmbeddedRenderer" },
            nodes.merge(basics.sprite("OrvelParticle", "ParticleSprite:Particles:" .. sprite),
                { playOnAwake = options.play }),
        }),
        children = nodes.flatten(settings),
    }
end

local function effect(name, describe)
    effects[name] = function(options)
        options = options or {}
        local root = describe(function(sprite, settings) return effects.system(sprite, sprite, settings, options) end)
        return nodes.merge(root, { name = options.name or name, position = options.position, scale = options.scale })
    end
end

--- A short twinkle around something gained.
effect("sparkle", function(system)
    return system("sparkle", {
        duration = 0.35, burst = 5, rate = 20, radius = 50, speed = { 20, 70 }, lifetime = { 0.4, 0.7 },
        size = { 0.5, 0.95 }, spin = { -90, 90 }, colors = GOLD, sizeOverLife = TWINKLE,
    })
end)

--- An endless twinkle on something that waits to be taken.
effect("shimmer", function(system)
    return system("sparkle", {
        duration = 1, loop = true, rate = 5, radius = 44, speed = { 2, 10 },
        lifetime = { 0.7, 1.1 }, size = { 0.4, 0.7 }, spin = { -40, 40 }, colors = GOLD, sizeOverLife = TWINKLE,
    })
end)

--- A flash, a ring and flying stars, a little larger than a cell.
effect("merge_burst", function(system)
    return system("star", {
        burst = 14, radius = 24, speed = { 340, 600 }, drag = 5, gravity = { 0, -160 }, lifetime = { 0.4, 0.6 },
        size = { 0.35, 0.6 }, rotation = { 0, 360 }, spin = { -300, 300 },
        colors = { "#ffc531", "#ffa51e", "#ff8a3c" }, sizeOverLife = { 0.6, 1, 0.9, 0.6, 0 },
        system("glow", {
            burst = 1, lifetime = { 0.3, 0.3 }, size = { 3, 3 }, colors = { "#fff3b0" },
            sizeOverLife = { 0.5, 1, 1 }, alphaOverLife = { 1, 0.7, 0 },
        }),
        system("ring", {
            burst = 1, lifetime = { 0.35, 0.35 }, size = { 1, 1 }, colors = { "#ffc531" },
            sizeOverLife = { 0.3, 0.72, 0.92, 1 }, alphaOverLife = { 1, 0.9, 0 },
        }),
        system("sparkle", {
            burst = 6, radius = 40, speed = { 60, 160 }, drag = 3, lifetime = { 0.4, 0.7 }, size = { 0.45, 0.8 },
            sizeOverLife = TWINKLE,
        }),
    })
end)

--- A small cloud, where something appears or breaks.
effect("puff", function(system)
    return system("puff", {
        burst = 8, radius = 22, speed = { 90, 170 }, drag = 5, gravity = { 0, 60 }, lifetime = { 0.35, 0.55 },
        size = { 0.55, 0.9 }, rotation = { 0, 360 }, spin = { -80, 80 }, colors = { "#ffffff", "#ffffff", "#dcbf8a" },
        sizeOverLife = { 0.5, 1, 1, 0.7 }, alphaOverLife = { 1, 0.9, 0 },
    })
end)

--- A fountain that fills most of the screen.
effect("confetti", function(system)
    return system("confetti", {
        duration = 0.25, burst = 50, rate = 120, box = { 160, 20 }, angle = { 60, 120 }, speed = { 800, 2200 },
        drag = 2.2, gravity = { 0, -760 }, lifetime = { 1.8, 2.8 }, size = { 0.32, 0.56 }, rotation = { 0, 360 },
        spin = { -420, 420 }, colors = FESTIVE, alphaOverLife = FADE_LATE,
        system("star", {
            burst = 14, angle = { 30, 150 }, speed = { 600, 1400 }, drag = 2.2, gravity = { 0, -700 },
            lifetime = { 1.4, 2.2 }, size = { 0.3, 0.55 }, spin = { -240, 240 }, colors = GOLD,
            alphaOverLife = FADE_LATE,
        }),
    })
end)

--- Every shared effect under its own name, for the particle manager's list of templates.
function effects.all(options)
    local list = {}
    for index, name in ipairs({ "sparkle", "shimmer", "merge_burst", "puff", "confetti" }) do
        list[index] = effects[name](options)
    end
    return list
end

return effects
