-- The golden pass's tile once every item of the track is reached: it stays, with its badge, until the player has
-- opened the track from it, also across a restart of the game, so that the last rewards can be claimed before the end.
local EventState = import("OrvelEngine.GameEvents.EventState")
local game = require("game")

local TILE = "main_screen/GoldenPass"

game.start()
game.wait_for_scene("main_screen")

--- Asked each time, as a restart makes a new one.
local function pass()
    return game.event("event_golden_pass")
end

local function close(window)
    wait(0.6)
    tap(window .. "/CloseButton")
    wait_until(function() return not try_find(window) end, 10, window .. " to close")
end

game.service("Game.IPlayerGame").Level = 4
find("WinGoldenPassIntro")
wait(0.6)
tap("WinGoldenPassIntro/Ok")
find("WinGoldenPass")
assert(pass().State == EventState.Started, "the intro starts the pass")
close("WinGoldenPass")

-- Keys for the whole track: the tile tells of the new items.
pass():AddKeys(100000)
wait(1)
assert(try_find(TILE .. "/Badge/Disc"), "the tile tells of the items reached")

soft_restart()
game.start()
game.wait_for_scene("main_screen")
wait(1)
assert(pass().State == EventState.Started and pass().ItemsState[1][1] == 0, "the rewards wait to be claimed")
assert(try_find(TILE), "after a restart the tile still leads to the rewards")
assert(try_find(TILE .. "/Badge/Disc"), "and still tells of the items reached")

-- The track opened from the tile shows the items reached: the tile goes, now and after a restart. A merge event may
-- have come up meanwhile; the player closes it first.
game.close_windows()
wait(0.5)
tap(TILE)
find("WinGoldenPass")
wait_until(function() return pass().HandledItemIndex == pass().CurItemIndex end, 30, "the track's animation")
close("WinGoldenPass")
wait(0.5)
assert(not try_find(TILE), "the tile goes once the track has been seen")
soft_restart()
game.start()
game.wait_for_scene("main_screen")
wait(1)
assert(not try_find(TILE), "nor does it come back after a restart")
