-- services
-- The end of level 3 brings the first special offer: its window over the main screen, and the tile's countdown.
-- `args[1]`, when given, is a folder for a screenshot of the window with its price.
local autoplay = require("autoplay")
local board = require("board")
local game = require("game")

game.start()
game.service("Game.IPlayerGame").Level = 3
board.open()
wait(1)
autoplay.finish_tasks()
board.claim()
game.wait_for_scene("main_screen")
find("WinOffer1")
wait(1)
if args[1] then
    screenshot(args[1] .. "/offer1.png")
end
local caption = find("WinOffer1/Ok/Caption"):GetComponent("Text").text
assert(caption:find("2.99"), "the price is " .. caption)
key("back")
wait(1)
local timer = find("main_screen/SpecialOffer/Timer"):GetComponent("Text").text
assert(timer:find("^1:59:"), "the countdown reads " .. timer)
