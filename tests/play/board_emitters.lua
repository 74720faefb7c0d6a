-- pack: main_game
-- An emitter of three charges that unlocks at two, each taking a minute.
local game = require("game")
local board = require("board")
local equal = board.expect_equal

game.start()
board.open()
board.set_balance("Energy", 10)
board.set_balance("Diamonds", 5)
local emitter = board.emitter(1)
equal(emitter.Node.Name, "Emitter4")
assert(not try_find("Emitter3/Button"))

-- It drops its list in order, locks, and ignores taps for a moment.
for _ = 1, 3 do
    board.tap(emitter)
end
equal(#board.find("a1"), 2)
equal(#board.find("b1"), 1)
equal(board.balance("Energy"), 7)
assert(emitter.Locked)
board.tap(emitter)
assert(not try_find("WinUnlockEmitter"))

-- It unlocks by itself, but not under the offer to pay for that.
wait(2)
board.tap(emitter)
skip_time(120)
wait(1)
assert(emitter.Locked and try_find("WinUnlockEmitter"))
board.tap_in("WinUnlockEmitter", "CloseButton")
assert(not emitter.Locked)
equal(emitter.ItemsCount, 2)

-- Diamonds unlock it at once.
board.tap(emitter)
board.tap(emitter)
wait(2)
board.tap(emitter)
board.tap_in("WinUnlockEmitter", find("WinUnlockEmitter"):GetComponent("WinUnlockEmitter").btnPurchase)
assert(not emitter.Locked and not try_find("WinUnlockEmitter"))
equal(emitter.ItemsCount, 2)
equal(board.balance("Diamonds"), 2)

-- Without energy the shop opens at its energy; infinite energy needs no balance.
board.set_balance("Energy", 0)
board.tap(emitter)
wait(1.5)
local shop = find("WinBank"):GetComponent("WinBank")
assert(shop.FirstGroup == import("Game.Bank.ProductGroups.ProductGroupType").Energy, tostring(shop.FirstGroup))
board.tap_in("WinBank", "CloseButton")
equal(emitter.ItemsCount, 2)
board.player().EnergyHandler:AddInfiniteEnergyTime(5)
board.tap(emitter)
equal(emitter.ItemsCount, 1)

-- A full board costs nothing.
wait(6)
board.set_balance("Energy", 5)
board.fill("b3")
board.tap(emitter)
equal(emitter.ItemsCount, 1)
equal(board.balance("Energy"), 5)
