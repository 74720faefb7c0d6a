-- An area's restoration: its painting around its focus, grey, cracked and weedy, then restored with sparkles; a chime.
local film = require("video._film")
local scenery = require("art.sprites.areas._scenery")

local SIDE = scenery.WIDTH
local LENGTH = 6

return function(painting, focus)
    local top = math.floor(math.max(0, math.min(scenery.HEIGHT - SIDE, focus - SIDE / 2)))
    local run_down = film.run_down(painting, 0, top, SIDE, SIDE)
    local restored = film.document(SIDE, SIDE, 0, top, { painting })
    return {
        width = 540,
        height = 540,
        fps = 24,
        length = LENGTH,
        frame = function(time)
            local sparkles = film.sparkles(time, 60, top + 80, SIDE - 120, SIDE - 160,
                film.between(time, 2, 3) * (1 - film.between(time, 5.2, 6)))
            return {
                run_down,
                { svg = restored, opacity = film.between(time, 1.5, 3.5) },
                film.document(SIDE, SIDE, 0, top, { sparkles }),
            }
        end,
        sound = {
            volume = 0.5,
            reverb = 0.5,
            { instrument = "celesta", at = 1.5, notes = "C6:0.15 E6 G6 C7:1.2" },
            { instrument = "celesta", at = 3, notes = "G5+C6+E6:2", volume = 0.5 },
        },
    }
end
