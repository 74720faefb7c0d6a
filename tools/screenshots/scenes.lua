-- Plays the first levels and photographs the game on the way. `args[1]` is the folder of the shared steps, `args[2]`
-- where the pictures go.
package.path = args[1] .. "/?.lua"
local autoplay = require("autoplay")
local board = require("board")
local game = require("game")

local SHOWN_LEVEL = 7

local function shoot(name)
    wait(1)
    screenshot(("%s/%s.png"):format(args[2], name))
end

game.start()
autoplay.play_until(function() return board.player().Level == SHOWN_LEVEL and autoplay.is_at("main_screen") end)
wait(3)
shoot("1-village")

board.open()
for _ = 1, 7 do
    for _, emitter in ipairs(board.scene().Emitters) do
        board.tap(emitter)
    end
end
for _ = 1, 12 do
    local _, move = autoplay.next_move()
    move()
end
shoot("2-board")

autoplay.finish_tasks()
find("WinLevelCompleted")
shoot("3-level")
