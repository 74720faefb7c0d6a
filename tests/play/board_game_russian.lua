-- services
-- locale: ru_RU.UTF-8
-- The dice board game in Russian: the same play, with the board's texts in that language.
-- `playtest tests/play/board_game_russian.lua --services FOLDER` also keeps screenshots there.
local dice_board = require("dice_board")

local shots = args[1]

--- The throw button reads in Russian, and no text of the board but the players' own names is left in English.
local function check_board_texts(name)
    local scene = find(dice_board.SCENE)
    local throw = find(dice_board.SCENE .. "/Throw/Caption"):GetComponent("Text").text
    assert(throw == "Бросить", ("%s: the throw button reads %q"):format(name, throw))
    for _, label in ipairs(scene:GetComponentsInChildren("Text")) do
        local text = label.text
        if label.Node.Name ~= "Name" then
            assert(not text:find("%a%a%a"), ("%s: an English text on the board: %q"):format(name, text))
        end
    end
end

dice_board.play(function(name)
    check_board_texts(name)
    if shots then
        screenshot(("%s/ru_%s.png"):format(shots, name))
    end
end)
