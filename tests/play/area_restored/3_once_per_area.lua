-- Once watched, an area's restoration does not come back; the next areas' close by the back key and by the button.
local game = require("game")
local home = require("home")

game.start()
wait(3)
assert(not try_find("WinAreaRestored"))
-- What the events offer at this level comes up at the start; the player sees to it before playing.
home.start_pass()
home.decline_event_offer()

home.play_up_to(21)
home.come_back()
find("WinAreaRestored")
wait_until(function() return game.window().Interactive end, 5, "the window to open")
key("back")
wait_until(function() return not try_find("WinAreaRestored") end, 5, "the back key to close it")
find("WinAreas")
wait_until(function() return not try_find("WinAreas") end, 10, "the areas window to close")

home.play_up_to(31)
home.come_back()
home.watch_completion()
