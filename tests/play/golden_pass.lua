-- The golden pass as a player meets it: from level 4 its intro, keys filling the track with its animation, a free
-- claim, the golden track bought at the test store's sheet with its energy bonus, and at the end the unclaimed rewards
-- paid once, the cap back and the finished window. `args[1]`, when given, is a folder for a screenshot of each window.
local DataAccess = import("OrvelEngine.DataAccess")
local chests = require("chests")
local EventState = import("OrvelEngine.GameEvents.EventState")
local game = require("game")
local wallet = require("wallet")

local DAY = 24 * 3600
local shots = args[1]

--- Once the window has opened and settled.
local function shot(name)
    wait(0.6)
    if shots then
        screenshot(("%s/golden_pass_%s.png"):format(shots, name))
    end
end

game.start()
game.wait_for_scene("main_screen")
local player = game.service("Game.IPlayerGame")

--- Asked each time, as a restart makes a new one.
local function pass()
    return game.event("event_golden_pass")
end

local function energy_cap()
    return game.service("Game.IPlayerGame").EnergyHandler.EnergyCap
end

--- A merge event offered meanwhile shows its join window first; the player closes it.
local function wait_for_intro()
    for _ = 1, 40 do
        if try_find("WinGoldenPassIntro") then
            return
        end
        if try_find("WinEventMerge") then
            wait(1)
            tap("WinEventMerge/CloseButton")
        end
        wait(0.5)
    end
    error("the pass's intro never showed")
end

local function close(window)
    -- A window takes taps once it has opened.
    wait(0.6)
    tap(window .. "/CloseButton")
    wait_until(function() return not try_find(window) end, 10, window .. " to close")
end

-- Below level 4 the pass waits; at 4 it is offered, and its intro shows on the main screen.
assert(pass().State == EventState.Inactive and not pass().IsAvailable, "the pass waits for level 4")
player.Level = 4
find("WinGoldenPassIntro")
assert(pass().State == EventState.Active, "the pass is offered")
shot("intro")
tap("WinGoldenPassIntro/Ok")

-- Closing the intro starts the pass and opens its track.
find("WinGoldenPass")
assert(pass().State == EventState.Started, "the intro's button starts the pass")
shot("track")
close("WinGoldenPass")

-- The pass's tile counts the keys toward the current item.
local function keys_shown()
    return find("main_screen/GoldenPass/Keys"):GetComponent("Text").text
end
assert(keys_shown() == "0/5", keys_shown())

-- Keys earned meanwhile fill the track item by item the next time it opens: 5, then 5 of the second item's 8.
pass():AddKeys(10)
assert(pass().CurItemIndex == 1 and pass().Keys == 5, "10 keys reach the first item")
assert(keys_shown() == "5/8", keys_shown())
shot("tile")
tap("main_screen/GoldenPass")
find("WinGoldenPass")
wait(0.3)
shot("track_filling")
wait_until(function() return pass().HandledItemIndex == 1 end, 5, "the animation to end")
assert(pass().HandledKeys == 5, "the window has shown the keys")

-- A free claim pays the first item's gold once.
local gold = wallet.get("Gold")
tap(find("WinGoldenPass/Items/Content/Item/Free/Claim"))
wait(2)
wallet.expect("Gold", gold + 50)
assert(pass().ItemsState[1][1] == 1, "the free reward is marked claimed")

-- The golden track, bought at the test store's sheet, raises the energy cap by the bonus.
local cap = energy_cap()
tap("WinGoldenPass/Activate")
find("WinGoldenPassPurchase")
shot("purchase")
tap(find("WinGoldenPassPurchase/Ok"))
tap(find("TestStoreSheet/Buy"))
wait_until(function() return pass().Paid end, 10, "the purchase")
wait_until(function() return not try_find("WinGoldenPassPurchase") end, 10, "the purchase window to close")
assert(energy_cap() == cap + pass().EnergyCapBonus, "the cap grows by the bonus: " .. energy_cap())
assert(not try_find("WinGoldenPass/Activate"), "the track is bought")
shot("track_paid")
tap("WinGoldenPass/Info")
find("WinGoldenPassHelp")
shot("help")
close("WinGoldenPassHelp")
close("WinGoldenPass")

-- A chest claimed from the track opens in its close-up, and the track comes back after it.
pass():AddKeys(18)
assert(pass().CurItemIndex == 3, "18 more keys reach the third item")
tap("main_screen/GoldenPass")
find("WinGoldenPass")
wait_until(function() return pass().HandledItemIndex == 3 end, 5, "the animation to end")
wait(0.5)
find("WinGoldenPass"):GetComponent("WinGoldenPass"):OnClaimItemClick(2, false)
chests.wait_for("the chest")
chests.claim_to_main()
find("WinGoldenPass")
assert(pass().ItemsState[1][3] == 1, "the chest is marked claimed")
close("WinGoldenPass")

-- At the end the reached rewards that were not claimed come once, the cap is back, and the finished window shows.
local diamonds = wallet.get("Diamonds")
skip_time(7 * DAY + 60)
find("WinGoldenPassFinished")
assert(pass().State == EventState.Inactive, "the pass has ended")
wait(2)
wallet.expect("Diamonds", diamonds + 10)
assert(energy_cap() == cap, "the cap is back: " .. energy_cap())
assert(DataAccess.Instance:GlobalValueGet("gp_add_energy", -1) == 0, "no bonus is left")
shot("finished")
tap("WinGoldenPassFinished/Ok")
wait_until(function() return not try_find("WinGoldenPassFinished") end, 10, "the finished window to close")

-- A restart during the cadence keeps the wait; after the cadence the pass is offered again.
soft_restart()
game.start()
game.wait_for_scene("main_screen")
wait(1)
assert(pass().State == EventState.Inactive and not pass().IsAvailable, "the pass waits out its cadence")
wallet.expect("Diamonds", diamonds + 10)
skip_time(DAY + 60)
wait_for_intro()
assert(pass().State == EventState.Active and pass().CurItemIndex == 0, "a fresh run is offered")

-- Offered and not started, the pass shows its intro again at the next start.
soft_restart()
game.start()
game.wait_for_scene("main_screen")
wait_for_intro()
assert(pass().State == EventState.Active, "the pass is still only offered")
