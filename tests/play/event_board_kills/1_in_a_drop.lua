-- pack: event_board_play
-- The game is killed while an emitter's item is in the air, then in a merge of two emitters, then as a task is handed
-- over before its window: each time the save holds the whole move, paid once.
local board = require("board")
local event_board = require("event_board")

event_board.start_and_join()
board.set_balance("EventEnergy", 10)
board.arrange({ [24] = "bg1", [40] = "bg1", [41] = "bg1" })
board.tap(24)
tap(board.cell(24))
os.exit(true)
