-- pack: main_game
-- The game is killed before a merge next to a blocker has played, and then with an emitter's item in the air.
local game = require("game")
local board = require("board")

game.start()
board.open()
board.set_balance("Energy", 10)
board.arrange { [1] = "b2", [30] = "b2" }
drag(board.cell(30), board.cell(1))
board.expect { [0] = "#", [30] = "" }
os.exit(true)
