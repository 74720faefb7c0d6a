-- services
-- The dice board game against the local services: from level 6 it opens, the join gives its tickets, and on the board
-- each throw costs the price once, walks exactly the total the dice show and sends its points; a restart keeps the
-- board, and the strip lists the match.
-- `playtest tests/play/board_game.lua --services FOLDER` also keeps screenshots there.
local dice_board = require("dice_board")

local shots = args[1]
dice_board.play(function(name)
    if shots then
        screenshot(("%s/%s.png"):format(shots, name))
    end
end)
