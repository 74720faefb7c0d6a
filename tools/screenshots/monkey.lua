-- services
-- published
-- Lets the monkey (tests/play/monkey.lua) play on a seed and photographs each window and scene the first time that it
-- stands a moment with the controls working: the windows that only a player's stray taps open, such as an item's
-- information, the bag, the cards, a chest's contents, a locked source, the options and the sign-in. `args[1]` is the
-- folder of the played tests, `args[2]` where the pictures go, `args[3]` the monkey's actions.
package.path = ("%s/?.lua;%s/lib/?.lua;%s"):format(args[1], args[1], package.path)

--- The monkey acts every few frames: a window is photographed once it has stood this long.
local SETTLE_FRAMES = 8
local folder, shots = args[1], args[2]
local shot, count = {}, 0
local game = require("game")

local function on_screen()
    local window = game.window()
    local ready = game.takes_input() and (not window or window.Interactive)
    return ready and (window and window.Name or game.scene()) or ""
end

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
            shot[name], count = true, count + 1
            screenshot(("%s/%03d-%s.png"):format(shots, count, name))
        end
    end
end)

-- The monkey reads its own arguments.
rawset(args, 1, args[3])
rawset(args, 2, nil)
rawset(args, 3, nil)
dofile(folder .. "/monkey.lua")
print(("%d windows and scenes photographed"):format(count))
