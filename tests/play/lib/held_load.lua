-- A scene load that takes longer than the loading watchdog allows, as on a device that stalls in the middle of one.
local game = require("game")

local held_load = {}

--- Begins a scene load with a tap on Play, stalls one of its frames for `seconds`, then lets it finish. True when the
--- stall fell inside the load.
function held_load.play(seconds)
    local scenes = game.service("OrvelEngine.IScenesManager")
    tap("Play")
    wait_until(function()
        return scenes.IsLoading
    end, 5, "the load to begin")
    stall(seconds)
    local inside = scenes.IsLoading
    game.wait_for_scene("merge_game")
    return inside
end

return held_load
