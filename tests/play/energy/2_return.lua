-- Back after five and a half periods: five units are there, and the sixth comes on the second.
local Clock = import("Platform.Clock")
local DataAccess = import("OrvelEngine.DataAccess")
local game = require("game")
local wallet = require("wallet")

local TICKS_PER_SECOND = 10000000

game.start()
wallet.expect("Energy", 5)

local energy = wallet.player().EnergyHandler
local elapsed = (Clock.UtcNow.Ticks - DataAccess.Instance:GlobalValueGet("test_spent_at")) / TICKS_PER_SECOND
skip_time(6 * energy:GetEnergyFillTime() - elapsed - 1)
wait(0.5)
wallet.expect("Energy", 5)
wait(1)
wallet.expect("Energy", 6)

-- A day away fills it to the capacity and no further, also across a restart inside the process.
soft_restart()
skip_time(24 * 60 * 60)
game.start()
energy = wallet.player().EnergyHandler
wallet.expect("Energy", energy.EnergyCap)
assert(not energy.EnergyTimer.IsActive)
