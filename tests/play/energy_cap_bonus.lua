-- The golden pass's energy bonus, as the save holds it, only ever raises the cap, and a bonus too large for the cap's
-- count leaves the cap at the most that it holds rather than at none.
local DataAccess = import("OrvelEngine.DataAccess")
local game = require("game")
local wallet = require("wallet")

game.start()
local energy = wallet.player().EnergyHandler
local cap = energy.EnergyCap
for _, case in ipairs({ { 30, cap + 30 }, { -200, cap }, { 0x7fffffff, 0x7fffffff } }) do
    local bonus, expected = case[1], case[2]
    DataAccess.Instance:GlobalValueSet("gp_add_energy", bonus)
    energy:UpdateEnergyCap()
    assert(energy.EnergyCap == expected, ("a bonus of %d gives the cap %d, not %d"):format(bonus, energy.EnergyCap,
        expected))
end
