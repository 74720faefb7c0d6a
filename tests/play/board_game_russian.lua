-- services
-- locale: ru_RU.UTF-8
-- The dice board game in Russian: the same play, with the board's texts in that language.
-- `playtest tests/play/board_game_russian.lua --services FOLDER` also keeps screenshots there.
local dice_board = require("dice_board")

local shots = args[1]
dice_board.play(function(name)
    if shots then
        screenshot(("%s/ru_%s.png"):format(shots, name))
    end
end)
