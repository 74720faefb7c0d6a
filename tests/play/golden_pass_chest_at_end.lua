-- A chest claimed from the golden pass's track whose run ends while the chest opens: the player comes back to the
-- main screen and the finished window, not to the track of a run that is over, which would count down the wait for
-- the next run as its own time left.
local chests = require("chests")
local EventState = import("OrvelEngine.GameEvents.EventState")
local game = require("game")

local DAY = 24 * 3600

game.start()
game.wait_for_scene("main_screen")

local function pass()
    return game.event("event_golden_pass")
end

game.service("Game.IPlayerGame").Level = 4
find("WinGoldenPassIntro")
wait(0.6)
tap("WinGoldenPassIntro/Ok")
find("WinGoldenPass")
assert(pass().State == EventState.Started, "the intro starts the pass")

wait(0.6)
tap("WinGoldenPass/CloseButton")
wait_until(function() return not try_find("WinGoldenPass") end, 10, "the track to close")

-- Three items reached, the third of which gives a chest on the free track.
pass():AddKeys(23)
assert(pass().CurItemIndex == 3, "23 keys reach the third item")
tap("main_screen/GoldenPass")
find("WinGoldenPass")
wait_until(function() return pass().HandledItemIndex == 3 end, 10, "the track's animation")
wait(0.5)
find("WinGoldenPass"):GetComponent("WinGoldenPass"):OnClaimItemClick(2, false)
chests.wait_for("the chest")

skip_time(7 * DAY + 60)
wait_until(function() return pass().State == EventState.Inactive end, 10, "the run's end")
chests.claim_to_main()
wait(2)
assert(not try_find("WinGoldenPass"), "the track of the ended run does not come back")
find("WinGoldenPassFinished")
assert(pass().ItemsState[1][3] == 1, "the chest is marked claimed")
