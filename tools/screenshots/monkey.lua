-- services
-- published
-- Lets the monkey (tests/play/monkey.lua) play on a seed and photographs each window and scene the first time that it
-- stands a moment with the controls working: the windows that only a player's stray taps open, such as an item's
-- information, the bag, the cards, a chest's contents, a locked source, the options and the sign-in. `args[1]` is the
-- folder of the played tests, `args[2]` where the pictures go, `args[3]` the monkey's actions.
package.path = ("%s/?.lua;%s/lib/?.lua;tools/screenshots/?.lua;%s"):format(args[1], args[1], package.path)

--- The monkey acts every few frames: a window is photographed once it has stood this long.
local SETTLE_FRAMES = 8
local folder = args[1]
local camera = require("first_shots").new(args[2], SETTLE_FRAMES)
camera.watch()

-- The monkey reads its own arguments.
rawset(args, 1, args[3])
rawset(args, 2, nil)
rawset(args, 3, nil)
dofile(folder .. "/monkey.lua")
print(("%d windows and scenes photographed"):format(camera.count))
