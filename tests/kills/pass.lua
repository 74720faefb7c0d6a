-- The player of tests/kills/pass_run.
--
--   claim SIGNAL     starts the golden pass with its first item reached, writes the balances to SIGNAL and claims the
--                    item's free and golden rewards, then plays on until it is killed
--   finish SIGNAL    starts the golden pass with three items reached and bought, claims none, writes the balances to
--                    SIGNAL and lets the pass run out, then plays on until it is killed
--   check ROLE SIGNAL
--                    starts on the same data folder, and expects each reward of ROLE paid once: claimed or still there
--                    to claim after a claim, all of them after a finish, and the energy cap back after a finish
package.path = package.path .. ";" .. package.path:match("^[^?]*") .. "../play/lib/?.lua"

local DataAccess = import("OrvelEngine.DataAccess")
local EventState = import("OrvelEngine.GameEvents.EventState")
local game = require("game")
local home = require("home")
local saves = require("saves")
local wallet = require("wallet")

local DAY = 24 * 3600
--- The first three items of event_golden_pass/_event.lua: free gold, energy and a chest; golden diamonds, a card chest
--- and infinite energy.
local FIRST_GOLD, FIRST_DIAMONDS, FIRST_THREE_DIAMONDS = 50, 10, 10

local role, file = args[1], args[#args]

local function pass()
    return game.event("event_golden_pass")
end

local function balances()
    return ("%d %d"):format(wallet.get("Gold"), wallet.get("Diamonds"))
end

local function start_pass(keys)
    game.start()
    game.wait_for_scene("main_screen")
    game.service("Game.IPlayerGame").Level = 4
    home.start_pass()
    pass():AddKeys(keys)
end

local function play_on()
    while true do
        wait(0.05)
    end
end

local function claimed(paid)
    return pass().ItemsState[paid and 2 or 1][1] == 1
end

if role == "claim" then
    start_pass(5)
    pass():Purchase()
    saves.signal(file, balances())
    -- Each claim grants its reward and marks it in one write.
    assert(pass():ClaimItem(0, false))
    assert(pass():ClaimItem(0, true))
    play_on()
elseif role == "finish" then
    start_pass(23)
    pass():Purchase()
    saves.signal(file, balances())
    skip_time(7 * DAY + 60)
    play_on()
elseif role == "check" then
    local was = saves.read(file)
    local gold, diamonds = was:match("(%d+) (%d+)")
    gold, diamonds = tonumber(gold), tonumber(diamonds)
    game.start()
    saves.expect_intact("")
    game.wait_for_scene("main_screen")
    wait(1)
    if args[2] == "claim" then
        local free, paid = claimed(false), claimed(true)
        assert(wallet.get("Gold") == gold + (free and FIRST_GOLD or 0),
            ("gold %d after %d, the free reward %s"):format(wallet.get("Gold"), gold, free and "claimed" or "not"))
        assert(wallet.get("Diamonds") == diamonds + (paid and FIRST_DIAMONDS or 0),
            ("diamonds %d after %d, the golden reward %s"):format(wallet.get("Diamonds"), diamonds,
                paid and "claimed" or "not"))
        print(("claims paid once: free %s, golden %s"):format(free, paid))
    else
        -- The clock of a run killed before the finish reached the save stands before the end.
        if pass().State ~= EventState.Inactive then
            skip_time(7 * DAY + 60)
            wait_until(function() return pass().State == EventState.Inactive end, 10, "the pass to end")
            wait(1)
        end
        -- Gold comes from the first item's free reward and the chests; the three golden diamonds rewards are exact.
        assert(wallet.get("Diamonds") == diamonds + FIRST_THREE_DIAMONDS,
            ("diamonds %d after %d"):format(wallet.get("Diamonds"), diamonds))
        -- The first free item's 50, the bronze chest's 20 to 40 and the golden card chest's 10 to 20.
        local earned = wallet.get("Gold") - gold
        assert(earned >= 80 and earned <= 110, ("gold %d after %d"):format(wallet.get("Gold"), gold))
        assert(DataAccess.Instance:GlobalValueGet("gp_add_energy", -1) == 0, "the energy bonus is left")
        for track = 1, 2 do
            for item = 1, 3 do
                assert(pass().ItemsState[track][item] == 1, ("item %d of track %d unmarked"):format(item, track))
            end
        end
        print("the finish paid once")
    end
else
    error("unknown role " .. tostring(role))
end
