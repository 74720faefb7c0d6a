-- Steps for the pack "locations", whose scripts report their hooks in the log.
local CameraManager = import("CameraManager")
local game = require("game")

local locations = {}

local seen = 0

--- The hooks that have run since the last call, separated by commas.
function locations.take_trace()
    local lines = log_lines("trace: ")
    local fresh = table.concat(lines, ", ", seen + 1):gsub("trace: ", "")
    seen = #lines
    return fresh
end

function locations.expect_trace(expected)
    local actual = locations.take_trace()
    if actual ~= expected then
        error(("expected the hooks\n  %s\nbut got\n  %s"):format(expected, actual), 2)
    end
end

function locations.scenes()
    return game.service("OrvelEngine.IScenesManager")
end

--- Starts the game and gives the garden, which it opens in.
function locations.start()
    game.start()
    game.wait_for_scene("garden")
    return locations.scenes().CurSceneObject
end

function locations.switch(name)
    locations.scenes():SwitchScene(name)
    game.wait_for_scene(name)
end

--- Taps a point of the world, and waits so that the next tap makes no double click.
function locations.tap(x, y)
    tap(CameraManager.WorldToScreenPoint({ x, y }))
    wait(0.5)
end

return locations
