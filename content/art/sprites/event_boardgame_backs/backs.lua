-- The dice fair of the board game: a summer fairground under a warm sky.
local events = require("art.sprites._event_scenery")

return events.backs({
    sky = { "#ffc98f", "#fff0d2" },
    hills = { "#b9e27a", "#9ad25a", "#7cbf40" },
    sun = { 620, 210 },
    things = {
        { "circus-tent", 160, 960, 190 }, { "ferris-wheel", 640, 930, 210 }, { "balloon", 540, 600, 80 },
        { "game-die", 250, 520, 90 }, { "carousel-horse", 420, 1190, 120 }, { "sunflower", 90, 1240, 130 },
    },
})
