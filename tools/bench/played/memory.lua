-- The process's memory over the whole play-through, with two frames a second drawn.
-- `args[1]` is the folder of the playtests.
package.path = args[1] .. "/lib/?.lua"
local game = require("game")

local FRAMES_BETWEEN_PICTURES = 30
local REPORTED_LEVELS = { [6] = true, [16] = true, [26] = true, [31] = true }

local function report(name, status_field)
    local status = assert(io.open("/proc/self/status"))
    io.write(("memory.%s_mib %.0f\n"):format(name, status:read("a"):match(status_field .. ":%s*(%d+)") / 1024))
    status:close()
end

local frame = 0
after_each_frame(function()
    frame = frame + 1
    if frame % FRAMES_BETWEEN_PICTURES == 0 then
        draw()
        local player = game.service("Game.IPlayerGame")
        if player and REPORTED_LEVELS[player.Level] then
            REPORTED_LEVELS[player.Level] = nil
            report("at_level_" .. player.Level, "VmRSS")
        end
    end
end)

dofile(args[1] .. "/play_through.lua")
report("peak", "VmHWM")
