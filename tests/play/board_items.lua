-- pack: main_game
-- What can be done with one item: the info panel, sale and undo, coins, boxes, bubbles and the inventory.
local game = require("game")
local board = require("board")
local equal = board.expect_equal

game.start()
board.open()
board.set_balance("Gold", 100)
board.set_balance("Diamonds", 10)

-- The panel follows the selection.
assert(try_find("NothingSelected"))
board.arrange { [30] = "a3", [31] = "coin2" }
board.tap(30)
equal(board.text("ItemTitle"), "Tulip · Level 3")
equal(board.text("Sell/Amount"), "8")
board.tap("ItemInfo")
board.tap_in("WinItemInformation", "CloseButton")
board.use(62)
assert(not try_find("Sell"), "an item in a web is not for sale")
board.tap(6)
equal(board.text("ItemDescription"), "Opens at level 2")

-- A sale can be undone, as long as the gold is still there.
board.tap(30)
board.tap("Sell")
board.expect { [30] = "" }
equal(board.balance("Gold"), 108)
board.set_balance("Gold", 7)
board.tap("Undo")
board.expect { [30] = "" }
board.set_balance("Gold", 108)
board.tap("Undo")
board.expect { [30] = "a3" }
equal(board.balance("Gold"), 100)

-- Nor does a script's sale take what the panel offers for no gold: an item under a blocker, in a web or a coin.
local BoardMove = import("Game.MergeGames.Common.BoardMove")
local MoveCheck = import("Game.MergeGames.Common.MoveCheck")
for cell, refused in pairs({ [6] = MoveCheck.Blocked, [62] = MoveCheck.Locked, [31] = MoveCheck.NotWanted }) do
    board.tap(cell)
    equal(board.scene():MakeMove(BoardMove.Sell()), refused)
end
board.settle()
board.expect { [6] = "#", [62] = "a1@", [31] = "coin2" }
equal(board.balance("Gold"), 100)

board.use(31)
board.expect { [31] = "" }
equal(board.balance("Gold"), 105)

-- Boxes come off the stack with their contents, and two make a bigger one.
board.stack { "box1", "box1" }
board.tap("StackButton")
board.tap("StackButton")
wait(0.6)
assert(not try_find("ItemsStack"))
local boxes = board.find("box1")
board.drag(boxes[1], boxes[2])
for _ = 1, 3 do
    board.use(boxes[2])
end
equal(#board.find("box2"), 0)
equal(#board.find("a2"), 2)
assert(board.item(board.find("b2")[1]).TaskMark, "an item out of a box is marked for its task")

-- Opened boxes only pool what they have left.
board.arrange { [52] = { "box1", { "b1" } }, [53] = { "box1", { "a1", "b1" } } }
board.drag(52, 53)
equal(board.at(53) .. " " .. table.concat(board.item(53).ContainerItems, ","), "box2 b1,b1,a1")

-- A bubble opens for diamonds, or runs out and leaves a coin.
local function make_bubble()
    board.arrange { [44] = "b2", [45] = "b2" }
    board.drag(44, 45)
    return board.find("(b3)")[1]
end
local bubble = make_bubble()
-- Until a dropped bubble has landed, the button does nothing.
drag(board.cell(bubble), "InfoPanel")
board.tap("OpenBubble")
board.expect { [bubble] = "(b3)" }
assert(not try_find("OpenBubbleByVideo"))
equal(board.scene():MakeMove(BoardMove.Sell()), MoveCheck.NotWanted)
board.settle()
board.expect { [bubble] = "(b3)" }
board.tap("OpenBubble")
board.expect { [bubble] = "b3" }
equal(board.balance("Diamonds"), 6)
bubble = make_bubble()
skip_time(61)
wait(1.5)
board.expect { [bubble] = "coin1" }

-- The bag takes items until it is full, and grows for gold.
local function bag()
    return table.concat(board.scene().InventoryItemsKeys, ",")
end
board.arrange { [56] = "a4", [57] = "b1", [58] = "a1" }
board.drag(56, "Inventory")
assert(try_find("Inventory/Wanted"), "the bag holds what a task wants")
board.drag(57, "Inventory")
board.drag(58, "Inventory")
board.tap_in("Win1BtnDlg", "Ok")
board.expect { [56] = "", [57] = "", [58] = "a1" }
equal(bag(), "a4,b1")

board.tap("Inventory")
local row = find("WinInventory"):GetComponentInChildren("InventoryRow")
board.tap_in("WinInventory", row.btnBuySlot2)
equal(bag(), "a4,b1,")
equal(board.balance("Gold"), 45)
local first_free = board.find("")[1]
board.tap_in("WinInventory", find("WinInventory"):GetComponentInChildren("InventoryRow").items[1])
equal(bag(), "b1,,")
board.expect { [first_free] = "a4" }
board.tap_in("WinInventory", "CloseButton")
assert(board.item(first_free).TaskMark and not try_find("Inventory/Wanted"))
