-- The debug console opens over the game with the back-quote key or five fingers, and lists the log; a soft restart
-- makes a fresh one that still opens.
local game = require("game")

game.start()

key("backquote")
wait_frames(2)
assert(try_find("DebugConsole/Panel"), "the back-quote key opens the console")
assert(find("DebugConsole/CommandLine/Prompt"):GetComponent("Text").text == ">", "the command line has its prompt")
-- A suggestion shows whole, in a box of its own size under the command line.
type_text("ver")
wait_frames(3)
local suggestion = find("DebugConsole/Completion/Suggestion")
local label = suggestion:GetComponent("Text")
assert(label.text == "version" and not label.Overflows, "the suggestion reads " .. label.text)
local box = find("DebugConsole/Completion"):GetComponent("RectTransform").ScreenBounds
local line = find("DebugConsole/CommandLine"):GetComponent("RectTransform").ScreenBounds
local word = suggestion:GetComponent("RectTransform").ScreenBounds
assert(box.x >= 0 and word.x >= box.x and word.x + word.width <= box.x + box.width, "the suggestion is cut")
assert(box.width < line.width / 2, "the box is sized to its text")
for _ = 1, 3 do
    key("backspace")
end
wait_frames(2)
assert(not try_find("DebugConsole/Completion"), "no box without a command")
-- Pulled down, it shows its lines.
drag("DebugConsole/Grip", { 270, 240 }, 20)
wait_frames(5)
screenshot(args[1] or "debug_console.png")

key("backquote")
wait_frames(2)
assert(not try_find("DebugConsole/Panel"), "the back-quote key closes it")

-- Closed, it shows a sign once an error is logged. The sign lies under the windows: the close button of one that
-- reaches the screen's corner takes the tap. Tapped itself, the sign goes.
expect_error("a logged error")
import("Platform.Console").Error("a logged error")
wait_frames(2)
assert(try_find("DebugConsole/AlertSign"), "an error shows the sign")
local windows = game.service("OrvelEngine.Windows.IWindowsManager")
windows:OpenWindow("WinAreas")
wait_until(function() return game.window() and game.window().Interactive end, 5, "the village")
tap("WinAreas/CloseButton")
wait_until(function() return not try_find("WinAreas") end, 5, "the village to close at its button")
tap("DebugConsole/AlertSign")
wait_frames(2)
assert(not try_find("DebugConsole/AlertSign"), "a tap turns the sign off")

-- Five fingers held for a moment open it, also after a soft restart.
soft_restart()
game.start()
for finger = 1, 5 do
    press({ 100 * finger, 700 }, finger)
end
wait(0.3)
for finger = 1, 5 do
    release(finger)
end
wait_frames(2)
assert(try_find("DebugConsole/Panel"), "five fingers open the fresh console")
