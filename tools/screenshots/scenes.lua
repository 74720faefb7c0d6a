-- Plays the first levels and photographs the game on the way. `args[1]` is the folder of the shared steps, `args[2]`
-- where the pictures go.
package.path = args[1] .. "/?.lua"
local autoplay = require("autoplay")
local board = require("board")
local chests = require("chests")
local game = require("game")

local SHOWN_LEVEL = 7

local function shoot(name)
    wait(1)
    screenshot(("%s/%s.png"):format(args[2], name))
end

--- Takes a level's reward and closes whatever follows it.
local function claim()
    board.tap_in("WinLevelCompleted", "Ok")
    repeat
        wait(2)
        chests.claim_all()
        if game.service("OrvelEngine.Windows.IWindowsManager"):IsModalWindowOpened() then
            key("back")
        end
    until game.scene() == "main_screen"
    wait(2)
end

game.start()
for _ = 2, SHOWN_LEVEL do
    board.open()
    autoplay.finish_tasks()
    claim()
end
shoot("1-village")

board.open()
for _ = 1, 7 do
    for _, emitter in ipairs(board.scene().Emitters) do
        board.tap(emitter)
    end
end
for _ = 1, 5 do
    autoplay.step()
end
shoot("2-board")

autoplay.finish_tasks()
find("WinLevelCompleted")
shoot("3-level")
