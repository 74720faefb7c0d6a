-- pack: main_game
-- The process ends, with no chance to save, while the level's reward is on offer.
local game = require("game")
local board = require("board")

game.start()
board.open()
board.set_balance("Gold", 100)
for _, item_key in ipairs(board.tasks()) do
    board.arrange { [31] = item_key }
    board.tap(board.task(item_key))
end
find("WinLevelCompleted")
wait(1)
os.exit(true)
