-- What the flows of tests/kills/walk share: the role, the flow and the signal's file that the walk names, the starts
-- that the roles begin with, and the check that the save holds what it held before a flow's act or after it.
local game = require("game")
local saves = require("saves")
local wallet = require("wallet")

local role, name, file = args[1], args[2], args[3]
local DAY = 24 * 3600
--- What a video of the test advert keeps the player waiting.
local ADVERT_SECONDS = 5.5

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

--- Fails unless the save holds `now`, what it held `before` the flow's `act` or what the flow recorded after it.
local function expect_before_or_after(now, before, act)
    local after = saves.read(file .. ".after")
    if now ~= before and now ~= after then
        error(("the save holds\n  %s\nneither what it held before the %s\n  %s\nnor after it\n  %s"):format(now, act,
            before, after))
    end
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

--- The gold and the diamonds, as "GOLD DIAMONDS".
local function balances()
    return ("%d %d"):format(wallet.get("Gold"), wallet.get("Diamonds"))
end

return {
    role = role,
    name = name,
    file = file,
    DAY = DAY,
    ADVERT_SECONDS = ADVERT_SECONDS,
    bank = bank,
    start_on_main = start_on_main,
    start_with_bank = start_with_bank,
    pass = pass,
    start_checked = start_checked,
    expect_before_or_after = expect_before_or_after,
    start_checked_with_bank = start_checked_with_bank,
    wait_for_change = wait_for_change,
    balances = balances,
}
