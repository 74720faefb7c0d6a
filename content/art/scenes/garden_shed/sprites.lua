-- The shed, its furniture and the objects hidden in it. Objects are icons; their names are the scene's items.
local svg = require("kit.svg")
local scenery = require("art.sprites.areas._scenery")

local inked = scenery.inked

local function icon(name, size)
    return { icon = name, size = size or 96 }
end

local sprites = {
    background = require("art.scenes.garden_shed._shed"),
    chest = svg.sprite(240, 150, {
        svg.rect(4, 4, 232, 142, 16, inked("#a86e3c", 6)),
        svg.rect(4, 60, 232, 16, 0, "#6f431d"),
        svg.rect(104, 48, 32, 40, 6, inked("#ffd45a", 4)),
    }),
    lid = svg.sprite(250, 90, {
        svg.path("M8 86V20Q125 -16 242 20V86z", inked("#b9834a", 6)),
        svg.rect(8, 70, 234, 16, 0, "#8d5a2b"),
        svg.rect(109, 52, 32, 34, 6, inked("#ffd45a", 4)),
        svg.circle(125, 68, 5, "#5b3a21"),
    }),
    crate_front = svg.sprite(150, 70, {
        svg.rect(3, 3, 144, 64, 8, inked("#c7905a", 5)),
        svg.path("M10 35H140", svg.stroke("#8d5a2b", 5)),
    }),
    pot_front = svg.sprite(110, 56, {
        svg.path("M4 4H106L94 52H16z", inked("#e07a4a", 5)),
    }),
    hint = { icon = "sparkles", size = 120 },
    shed_key_scene = { icon = "old-key", size = 90 },
}

local OBJECTS = {
    hammer = "hammer", wrench = "wrench", screwdriver = "screwdriver", saw = "carpentry-saw", broom = "broom",
    bucket = "bucket", flashlight = "flashlight", alarm_clock = "alarm-clock", teapot = "teapot", magnet = "magnet",
    mushroom = "mushroom", sunflower = "sunflower", shears = "scissors", basket = "basket",
    snail = "snail", apple = "red-apple", bolt = "nut-and-bolt", gloves = "gloves", candle = "candle",
}
for name, emoji in pairs(OBJECTS) do
    sprites[name] = icon(emoji)
end
sprites.broom = icon("broom", 150)
sprites.saw = icon("carpentry-saw", 130)

return sprites
