-- services
-- Offers that run out unbought: the single pack with the game running and while it is closed, the three packs behind
-- their open window. Each ends at the moment its countdown ran out, and after the rest the next level brings the other
-- offer, as a purchase would. A clock set back gives the running offer no more time than it lasts.
local game = require("game")
local home = require("home")

local HOUR = 3600

--- Lets time pass for the game and its services alike.
local function pass(seconds)
    services_move_clock(seconds)
    skip_time(seconds)
end

-- Hours skipped at once leave the backend's session behind, which has nothing to do with the offers.
allow_error("AuthService")

local function handler()
    return game.service("Game.Marketing.Offers.IOffersHandler")
end

--- The id of the offer that runs, or nil.
local function running()
    local offer = handler() and handler().CurrentOffer
    return offer and not offer.Expired and offer.Info.OfferId or nil
end

local function value(query)
    return import("Game.Marketing.Offers.OffersDbAccess").GetIntValue(query)
end

local function level_up()
    local player = game.service("Game.IPlayerGame")
    player.Level = player.Level + 1
    wait(1)
end

--- Closes whatever is open and lets the main screen's tile start the running offer's countdown.
local function start_on_tile(id)
    wait_until(function() return running() end, 10, "an offer")
    assert(running() == id, ("%s came instead of %s"):format(running(), id))
    while game.window() do
        key("back")
        wait(0.5)
    end
    find("main_screen/SpecialOffer")
    wait_until(function() return handler().CurrentOffer.Active end, 5, "the countdown")
end

--- The last offer ended unpaid, two hours after its start.
local function expect_ran_out(id)
    local last = "FROM offers WHERE id = (SELECT MAX(id) FROM offers)"
    assert(value("SELECT paid AS value " .. last) == 0, "the offer that ran out counts as paid")
    local length = value("SELECT \"end\" - start AS value " .. last)
    assert(length == 2 * HOUR, ("%s ran %s seconds"):format(id, tostring(length)))
end

--- After the rest the next level brings the three packs, and not before.
local function expect_three_packs_after_rest()
    pass(4 * HOUR - 120)
    level_up()
    assert(running() == nil, "an offer came during the rest: " .. tostring(running()))
    pass(4 * 60)
    level_up()
    assert(running() == "three_packs", "after the rest came " .. tostring(running()))
end

game.start()
game.wait_for_scene("main_screen")
wait_until(function() return game.service("Game.Bank.IBankManager").Initialized end, 20, "the store")
assert(handler().Active, "the local services' configuration leaves the offers off")
game.service("Game.IPlayerGame").Level = 4
home.start_pass()

-- With the game running.
start_on_tile("single_pack")
pass(2 * HOUR + 60)
wait(1.5)
assert(running() == nil, "the single pack outlived its countdown")
assert(not try_find("main_screen/SpecialOffer"), "the tile stays after the offer ran out")
expect_ran_out("single_pack")
expect_three_packs_after_rest()

-- The three packs run out behind their window, which holds them until it closes; the game is restarted instead, and
-- the next start ends them at the moment they ran out rather than counting them down afresh.
start_on_tile("three_packs")
tap("main_screen/SpecialOffer")
find("WinOfferMultiple")
pass(2 * HOUR + 60)
wait(1.5)
assert(running() == "three_packs", "the three packs ended behind their open window")
soft_restart()
game.wait_for_scene("main_screen")
wait_until(function() return game.service("Game.Bank.IBankManager").Initialized end, 20, "the store")
wait(1)
assert(running() == nil, "the three packs that ran out behind their window are back: " .. tostring(running()))
expect_ran_out("three_packs")

-- After their rest comes the single pack again, whose countdown ends while the game is closed.
pass(4 * HOUR + 60)
level_up()
start_on_tile("single_pack")
wait(1)
services_move_clock(2 * HOUR + 60)
skip_time(2 * HOUR + 60)
soft_restart()
game.wait_for_scene("main_screen")
wait_until(function() return game.service("Game.Bank.IBankManager").Initialized end, 20, "the store")
wait(1)
assert(running() == nil, "the single pack that ran out while the game was closed is back")
expect_ran_out("single_pack")
expect_three_packs_after_rest()
assert(value("SELECT COUNT(*) AS value FROM offers") == 4, "the offers were not recorded once each")

-- The device's clock set back a day gives the running offer no more time than it lasts, on the tile and at its end.
start_on_tile("three_packs")
local offer = handler().CurrentOffer
skip_time(-24 * HOUR)
wait(1.5)
local shown = find("main_screen/SpecialOffer/Timer"):GetComponent("Text").text
assert(shown:find("^1:59:") or shown:find("^2:00:"), "after the clock went back the tile reads " .. shown)
skip_time(2 * HOUR + 60)
wait(1.5)
assert(offer.Expired, "the three packs outlived their length after the clock went back")
