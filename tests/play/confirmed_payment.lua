-- Spending gold asks first, and each payment is answered exactly once.
local CurrencyType = import("Game.CurrencyType")
local game = require("game")
local wallet = require("wallet")

game.start()
wallet.set("Gold", 100)

local function pay(price, window, button)
    local results = {}
    game.service("Game.Helpers.ICurrencyHelper"):Pay(CurrencyType.Gold, price, function(paid)
        results[#results + 1] = paid
    end, true, "test")
    wait(1)
    assert(#results == 0, "answered before the player did")
    tap(window .. "/" .. button)
    wait(1)
    assert(#results == 1 and not try_find(window))
    return results[1]
end

assert(not pay(100, "WinConfirmPay", "CloseButton"))
-- Short of gold, the player is sent to the shop's gold.
assert(not pay(101, "WinBank", "CloseButton"))
wallet.expect("Gold", 100)
assert(pay(100, "WinConfirmPay", "Ok"))

soft_restart()
game.start()
wallet.expect("Gold", 0)
