-- The walk's flows of energy: the refill on the timer's grid, and infinite energy that runs out in the background.
local Clock = import("Platform.Clock")
local wallet = require("wallet")
local kit = require("walk_flows.kit")

local name, DAY, start_on_main, start_checked = kit.name, kit.DAY, kit.start_on_main, kit.start_checked
local numbers_in = kit.numbers_in

local flows = {}

--- Energy refills on the timer's grid: the units due while the game was closed are paid at the start, and the one
--- due while it runs on the second. A unit and the timer's step to the next are one commit, so after any end every
--- unit due by then is paid once, and the next is due a whole number of periods after the first.
local TICKS_PER_SECOND = 10000000

flows.energy_refill = {
    prepare = function()
        start_on_main()
        local energy = wallet.player().EnergyHandler
        wallet.set("Energy", energy.EnergyCap - 10)
        return ("%d %d %d"):format(wallet.get("Energy"), energy.EnergyTimer.FinishTime.Ticks,
            energy:GetEnergyFillTime())
    end,
    play = function(before)
        local period = tonumber(before:match("(%d+)$"))
        skip_time(2.5 * period)
        count_writes()
        start_on_main()
        wait(1)
        skip_time(period)
        wait(2)
    end,
    check = function(before)
        local spent, first, period = numbers_in(before)
        period = period * TICKS_PER_SECOND
        start_checked()
        local due = (Clock.UtcNow.Ticks - first) // period + 1
        wallet.expect("Energy", spent + due)
        local next_due = wallet.player().EnergyHandler.EnergyTimer.FinishTime.Ticks
        assert(next_due == first + due * period, ("the next unit is due %.1f s off the timer's grid"):format(
            (next_due - first - due * period) / TICKS_PER_SECOND))
        print(("%s: %d units paid once, on time"):format(name, due))
    end,
}

--- Infinite energy that runs out while the game is away in the background, where no frame runs: the frame of the
--- return hears of the end, and pays the whole periods of the refill since it in the commit that ends it, as a start
--- after the end would. After any end the energy due since then is paid once.
local PERIODS_AWAY = 10

--- Moves the clock to `periods` periods of `period` seconds past the end of infinite energy, given in ticks.
local function skip_past(ends, periods, period)
    skip_time((ends - Clock.UtcNow.Ticks) / TICKS_PER_SECOND + periods * period)
end

local function infinite_end_of(before)
    return numbers_in(before)
end

flows.energy_infinite_end = {
    prepare = function()
        start_on_main()
        local energy = wallet.player().EnergyHandler
        wallet.set("Energy", energy.EnergyCap - 60)
        energy:AddInfiniteEnergyTime(DAY)
        return ("%d %d %d"):format(wallet.get("Energy"), energy.InfEnergyTimer.FinishTime.Ticks,
            energy:GetEnergyFillTime())
    end,
    play = function(before)
        local _, ends, period = infinite_end_of(before)
        start_on_main()
        wait(1)
        count_writes()
        skip_past(ends, PERIODS_AWAY + 0.25, period)
        wait(2)
    end,
    check = function(before)
        local spent, ends, period = infinite_end_of(before)
        -- Half a period later: a start after an end before the commit pays the same whole periods, and the refill that
        -- the return began has not come round yet.
        skip_past(ends, PERIODS_AWAY + 0.5, period)
        start_checked()
        local energy = wallet.player().EnergyHandler
        wallet.expect("Energy", spent + PERIODS_AWAY)
        assert(not energy.InfiniteEnergy and energy.EnergyTimer.IsActive, "the refill did not take over")
        soft_restart()
        start_on_main()
        wallet.expect("Energy", spent + PERIODS_AWAY)
        print(("%s: %d units since the end paid once"):format(name, PERIODS_AWAY))
    end,
}

return flows
