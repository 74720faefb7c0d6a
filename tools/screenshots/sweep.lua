-- services
-- published
-- Plays the whole game as the play-through does and photographs each window and each scene the first time that it
-- shows, once it takes input: at the bot's first tap, drag or key on it, or once it has stood for half a second.
-- `args[1]` is the folder of the played tests, `args[2]` where the pictures go.
package.path = ("%s/?.lua;%s/lib/?.lua;tools/screenshots/?.lua;%s"):format(args[1], args[1], package.path)

--- A window or a scene is photographed after it has stood this long with the controls working.
local SETTLE_FRAMES = 30
local camera = require("first_shots").new(args[2], SETTLE_FRAMES)

-- At the bot's input the screen is as the player sees it when they act: it is taken then, without a wait that
-- would change the play.
for _, input in ipairs({ "tap", "drag", "key", "press" }) do
    local original = _G[input]
    rawset(_G, input, function(...)
        camera.take_if_new()
        return original(...)
    end)
end

-- What stays without the bot's input, as a scene that plays by itself, is taken as it stands.
camera.watch()

dofile(args[1] .. "/play_through.lua")
print(("%d windows and scenes photographed"):format(camera.count))
