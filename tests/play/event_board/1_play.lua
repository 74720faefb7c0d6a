-- pack: event_board_play
-- A player at level 3 joins merge event 1 and plays its board with real taps and drags.
local board = require("board")
local event_board = require("event_board")
local equal = board.expect_equal

event_board.start_and_join()
local energy = board.balance("EventEnergy")
assert(energy > 0, "joining fills the event energy")
equal(event_board.progress(), "0/40")

-- An emitter drops next to itself for event energy.
local emitter = board.find("bg1")[1]
local before = #board.find("sh1") + #board.find("ic1") + #board.find("dk1")
board.use(emitter)
equal(board.balance("EventEnergy"), energy - 1)
equal(#board.find("sh1") + #board.find("ic1") + #board.find("dk1"), before + 1)
equal(board.item(emitter).Emitter.ItemsCount, 5)

-- Two items merge into what the first task asks for, and a tap on the task hands it over.
board.arrange({ [24] = "sh1", [26] = "sh1" })
board.drag(24, 26)
equal(board.at(26), "sh2")
equal(board.tasks()[1], "sh2")
board.tap(board.task("sh2"))
equal(table.concat(event_board.close_task_windows(), ","), "Strawberry")
equal(event_board.progress(), "10/40")

-- The next task is handed over by a drop on it.
board.arrange({ [30] = "ic2" })
board.drag(30, board.task("ic2"))
equal(table.concat(event_board.close_task_windows(), ","), "Cheese")
equal(event_board.progress(), "20/40")

-- Two full emitters merge into one of the next level that holds the charge of both.
board.arrange({ [40] = "bg1", [41] = "bg1" })
board.drag(40, 41)
equal(board.at(41), "bg2")
equal(board.item(41).Emitter.ItemsCount, 12)
event_board.expect_saved()
