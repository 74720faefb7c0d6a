-- A new player runs out of energy, is sent to the shop's energy, and quits.
local CurrencyType = import("Game.CurrencyType")
local DataAccess = import("OrvelEngine.DataAccess")
local game = require("game")
local wallet = require("wallet")

game.start()
local energy = wallet.player().EnergyHandler
wallet.expect("Energy", energy.EnergyCap)
wallet.expect("Diamonds", 30)
assert(not energy.EnergyTimer.IsActive)

local results = {}
local function pay(price)
    game.service("Game.Helpers.ICurrencyHelper"):Pay(CurrencyType.Energy, price, function(paid)
        results[#results + 1] = paid
    end, false, "test")
end

pay(energy.EnergyCap)
assert(results[1] == true)
DataAccess.Instance:GlobalValueSet("test_spent_at", import("Platform.Clock").UtcNow.Ticks)

pay(1)
find("WinBank")
wait(1.5)
assert(#results == 1, "the refusal is reported only when the shop closes")
if args[1] then
    screenshot(args[1])
end
tap("WinBank/CloseButton")
wait(1)
assert(#results == 2 and results[2] == false)
wallet.expect("Energy", 0)

-- The game is closed half way to the sixth unit.
pause()
skip_time(5.5 * energy:GetEnergyFillTime())
