-- What the flows of tests/kills/walk share: the role, the flow and the signal's file that the walk names, the starts
-- that the roles begin with, and the reads and checks of what the save holds before a flow's act and after it.
local chests = require("chests")
local game = require("game")
local saves = require("saves")
local wallet = require("wallet")

local role, name, file = args[1], args[2], args[3]
local DAY = 24 * 3600
--- What a video of the test advert keeps the player waiting.
local ADVERT_SECONDS = 5.5

--- Watches the test advert to its end, and closes it.
local function watch_advert()
    find("TestAdvertCanvas/Card")
    wait(ADVERT_SECONDS)
    tap("TestAdvertCanvas/Close")
end

local function bank()
    return game.service("Game.Bank.IBankManager")
end

local function start_on_main()
    game.start()
    game.wait_for_scene("main_screen")
end

local function start_with_bank()
    start_on_main()
    wait_until(function() return bank().Initialized end, 20, "the store")
end

local function pass()
    return game.event("event_golden_pass")
end

--- Starts the game with a check of the whole database before anything else is asked of it.
local function start_checked()
    game.start()
    saves.expect_intact("")
end

--- Starts the game checked, on to the main screen, and lets the start settle for `settle` seconds if given.
local function start_checked_on_main(settle)
    start_checked()
    game.wait_for_scene("main_screen")
    if settle then
        wait(settle)
    end
end

--- Starts the game checked, on to the main screen, and claims the box that the end left queued, which opens at the
--- start.
local function start_checked_past_chest()
    start_checked_on_main(2)
    if game.scene() == chests.SCENE then
        chests.claim_to_main()
    end
end

--- Claims what the chests' close-up shows, where the start opened it, and lets the main screen settle.
local function claim_to_main_if_open()
    if game.scene() == chests.SCENE then
        chests.claim_all()
    end
    game.wait_for_scene("main_screen")
    wait(1)
end

--- Fails unless the save holds `now`, what it held `before` the flow's `act` or what the flow recorded after it; gives
--- `now`.
local function expect_before_or_after(now, before, act)
    local after = saves.read(file .. ".after")
    if now ~= before and now ~= after then
        error(("the save holds\n  %s\nneither what it held before the %s\n  %s\nnor after it\n  %s"):format(now, act,
            before, after))
    end
    return now
end

--- Fails with `unchanged` unless the save's `state()` differs from what it held `before` the flow's act, and leaves it
--- beside the signal as what the act made of the save, for the check.
local function signal_after(state, before, unchanged)
    local after = state()
    assert(after ~= before, unchanged)
    saves.signal(file .. ".after", after)
end

--- The save's global values named in `names`, an SQL list such as "('gold', 'diamonds')", as one line of "name=value"
--- in order, with the lines that each further SELECT of a column `line` adds.
local function values_state(names, ...)
    local selects = { "SELECT name || '=' || value AS line FROM g_values WHERE name IN " .. names, ... }
    return saves.query(("SELECT COALESCE(GROUP_CONCAT(line, ' '), '') AS state FROM (%s ORDER BY line)"):format(
        table.concat(selects, " UNION ALL ")))
end

--- Starts the game checked, then waits for the store and lets the start settle.
local function start_checked_with_bank()
    start_checked()
    wait_until(function() return bank().Initialized end, 20, "the store")
    wait(2)
end

local function wait_for_change(read, before, what)
    wait_until(function() return read() ~= before end, 20, what)
    wait(2)
end

--- The whole numbers that a signalled text holds, in their order.
local function numbers_in(text)
    local numbers = {}
    for digits in text:gmatch("%d+") do
        numbers[#numbers + 1] = tonumber(digits)
    end
    return table.unpack(numbers)
end

--- The gold and the diamonds, as "GOLD DIAMONDS".
local function balances()
    return ("%d %d"):format(wallet.get("Gold"), wallet.get("Diamonds"))
end

return {
    role = role,
    name = name,
    file = file,
    DAY = DAY,
    watch_advert = watch_advert,
    bank = bank,
    start_on_main = start_on_main,
    start_with_bank = start_with_bank,
    pass = pass,
    start_checked = start_checked,
    start_checked_on_main = start_checked_on_main,
    start_checked_past_chest = start_checked_past_chest,
    claim_to_main_if_open = claim_to_main_if_open,
    expect_before_or_after = expect_before_or_after,
    signal_after = signal_after,
    values_state = values_state,
    start_checked_with_bank = start_checked_with_bank,
    wait_for_change = wait_for_change,
    balances = balances,
    numbers_in = numbers_in,
}
