-- pack: main_game
-- Every way in which a drag can end, and the hint.
local game = require("game")
local board = require("board")

game.start()
board.open()
board.expect { [0] = "#", [6] = "#", [62] = "a1@", [30] = "" }

-- Each case: what lies there, the drag, and what must lie there afterwards.
for name, case in pairs({
    move = { { [30] = "a1", [32] = "" }, 30, 32, { [30] = "", [32] = "a1" } },
    merge = { { [30] = "a1", [32] = "a1" }, 30, 32, { [30] = "", [32] = "a2" } },
    push_aside = { { [30] = "a1", [32] = "b1" }, 30, 32, { [30] = "", [32] = "a1", [25] = "b1" } },
    top_level = { { [30] = "coin2", [32] = "coin2" }, 30, 32, { [30] = "", [32] = "coin2", [25] = "coin2" } },
    onto_a_web = { { [30] = "b1" }, 30, 62, { [30] = "b1", [62] = "a1@" } },
    onto_a_blocker = { { [30] = "b1" }, 30, 0, { [30] = "b1", [0] = "#" } },
    out_of_a_web = { {}, 62, 30, { [62] = "a1@", [30] = "" } },
    off_the_board = { { [30] = "a1" }, 30, "InfoPanel", { [30] = "a1" } },
    wrong_task = { { [30] = "a1" }, 30, board.task("b2"), { [30] = "a1" } },
    coin_into_the_bag = { { [30] = "coin1" }, 30, "Inventory", { [30] = "coin1" } },
}) do
    board.arrange(case[1])
    board.drag(case[2], case[3])
    local passed, problem = pcall(board.expect, case[4])
    assert(passed, name .. ": " .. tostring(problem))
    board.arrange { [25] = "", [30] = "", [32] = "" }
end

-- A script's move is checked and played by the same rule as a finger's.
local BoardMove = import("Game.MergeGames.Common.BoardMove")
local MoveCheck = import("Game.MergeGames.Common.MoveCheck")
board.arrange { [30] = "a1", [32] = "a1", [33] = "b1" }
board.expect_equal(board.scene():MakeMove(BoardMove.Move(30, 32)), MoveCheck.WouldMerge)
board.expect_equal(board.scene():MakeMove(BoardMove.Merge(30, 33)), MoveCheck.CannotMerge)
board.expect_equal(board.scene():MakeMove(BoardMove.Merge(30, 32)), MoveCheck.Allowed)
board.settle()
board.expect { [30] = "", [32] = "a2", [33] = "b1" }
board.arrange { [32] = "", [33] = "" }

-- Two equal items wobble after a moment, until they are merged. A merge tears the web off.
board.arrange { [30] = "a1" }
board.drag(30, 31)
wait_until(function() return board.scene().hintController.Active end, 3, "the hint")
board.drag(31, 62)
board.expect { [31] = "", [62] = "a2" }
assert(not board.scene().hintController.Active)

-- A merge unpacks the blocker next to it, but not one that waits for a level.
board.arrange { [1] = "a1", [5] = "a1", [30] = "a1", [31] = "a1" }
board.drag(30, 1)
board.drag(31, 5)
board.expect { [0] = "b1@", [6] = "#" }

-- A task takes its item from a drop.
board.arrange { [30] = "b1", [31] = "b1" }
board.drag(30, 31)
assert(board.item(31).TaskMark and board.tasks()[1] == "b2", "a task that can be served comes first")
board.drag(31, board.task("b2"))
board.expect { [31] = "" }
board.expect_equal(table.concat(board.tasks()), "a4")
board.expect_equal(board.balance("Stars"), 1)

-- A window that opens under the hand puts the item back.
board.arrange { [30] = "a3" }
press(board.cell(30))
move(board.cell(33))
wait_frames(2)
assert(board.scene().HasItemOnCursor)
board.scene().WindowsManager:OpenWindow("Win1BtnDlg", "Wait")
release()
board.tap_in("Win1BtnDlg", "Ok")
board.expect { [30] = "a3", [33] = "" }

-- Nor can a finger that was resting on an item pick it up under the window, where the bag could fill its cell.
press(board.cell(30))
board.scene().WindowsManager:OpenWindow("Win1BtnDlg", "Wait")
move(board.cell(33))
assert(not board.scene().HasItemOnCursor)
release()
board.tap_in("Win1BtnDlg", "Ok")

-- On a full board the two items change places.
board.fill("b3")
board.drag(30, 44)
board.expect { [30] = "b3", [44] = "a3" }
