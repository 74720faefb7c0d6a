-- size: 720x960
-- A decor event's screen on a wider screen, where the canvas is wider than the picture: the framed picture keeps clear
-- of the title above it and of the countdown below it, and stays on the screen.
local Screen = import("Platform.Screen")
local chests = require("chests")
local game = require("game")
local merge_events = require("merge_events")

game.start()
game.wait_for_scene("main_screen")
game.service("Game.IPlayerGame").Level = 3
wait(1)
-- Merge event 1 runs out first; merge event 2, the first decor event, follows after the pause.
local first = merge_events.poll()
assert(first and first.Name == "event_merge1", "event 1 comes first")
merge_events.join(first)
game.wait_for_scene("event_merge1_ms")
tap("event_merge1_ms/Back")
game.wait_for_scene("main_screen")
merge_events.time_out(first)
pcall(chests.wait_for, "the time-out's chest", 5)
chests.claim_to_main()
skip_time(merge_events.CADENCE)
wait(1)
local second = merge_events.poll()
assert(second and second.Name == "event_merge2", "event 2 comes next")
merge_events.join(second)
game.wait_for_scene("event_merge2_ms")
game.close_windows()
wait(1)

local function bounds(path)
    return find(path):GetComponent("RectTransform").ScreenBounds
end
local function overlap(a, b)
    return a.x < b.x + b.width and b.x < a.x + a.width and a.y < b.y + b.height and b.y < a.y + a.height
end
local picture = bounds("event_merge2_ms/Picture")
assert(not overlap(picture, bounds("event_merge2_ms/Ribbon")), "the picture runs under the title")
assert(not overlap(picture, bounds("event_merge2_ms/TimerPanel")), "the picture runs over the countdown")
assert(picture.x >= 0 and picture.y >= 0 and picture.x + picture.width <= Screen.Width
    and picture.y + picture.height <= Screen.Height, "the picture runs off the screen")
