-- services
-- published
-- Plays the whole game as the play-through does and photographs each window and each scene the first time that it
-- shows, once it takes input: at the bot's first tap, drag or key on it, or once it has stood for half a second.
-- `args[1]` is the folder of the played tests, `args[2]` where the pictures go.
package.path = ("%s/?.lua;%s/lib/?.lua;%s"):format(args[1], args[1], package.path)

--- A window or a scene is photographed after it has stood this long with the controls working.
local SETTLE_FRAMES = 30
local shots = args[2]
local shot, count = {}, 0
local game

local function on_screen()
    local window = game.window()
    local ready = game.takes_input() and (not window or window.Interactive)
    return ready and (window and window.Name or game.scene()) or ""
end

local function shoot(name)
    shot[name], count = true, count + 1
    screenshot(("%s/%03d-%s.png"):format(shots, count, name))
end

-- At the bot's input the screen is as the player sees it when they act: it is taken then, without a wait that
-- would change the play.
local function shoot_if_new()
    local name = on_screen()
    if name ~= "" and not shot[name] then
        shoot(name)
    end
end

for _, input in ipairs({ "tap", "drag", "key", "press" }) do
    local original = _G[input]
    rawset(_G, input, function(...)
        shoot_if_new()
        return original(...)
    end)
end

game = require("game")

-- What stays without the bot's input, as a scene that plays by itself, is taken as it stands.
local pending = nil
after_each_frame(function()
    local name = on_screen()
    if name == "" or shot[name] then
        pending = nil
    elseif not pending or pending.name ~= name then
        pending = { name = name, frames = 0 }
    else
        pending.frames = pending.frames + 1
        if pending.frames >= SETTLE_FRAMES then
            pending = nil
            shoot(name)
        end
    end
end)

dofile(args[1] .. "/play_through.lua")
print(("%d windows and scenes photographed"):format(count))
