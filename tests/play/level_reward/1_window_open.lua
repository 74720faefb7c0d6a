-- pack: main_game
-- The process ends, with no chance to save, while the level's reward is on offer.
local game = require("game")
local board = require("board")

game.start()
board.open()
board.set_balance("Gold", 100)
board.complete_level()
os.exit(true)
