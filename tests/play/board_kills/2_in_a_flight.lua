-- pack: main_game
local game = require("game")
local board = require("board")

game.start()
board.open()
board.expect { [0] = "b1@", [1] = "b3", [2] = "(b3)", [30] = "" }
tap(board.emitter(1))
assert(board.scene().AnimationsCount > 0)
os.exit(true)
