-- pack: main_game
-- It is offered again, and this time the process ends while the coin is in the air.
local game = require("game")
local board = require("board")

game.start()
board.open()
board.tap_in("WinLevelCompleted", "Ok")
assert(try_find("Flights/Icon"))
os.exit(true)
