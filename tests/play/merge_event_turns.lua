-- The merge events take turns from level 3, each joined through its window from the event's tile: joining fills the
-- event energy to its cap, the time-out pays the reached stages that were not paid as chests and brings the player
-- back, and after the pause the next event comes.
local EventState = import("OrvelEngine.GameEvents.EventState")
local ProductGroupType = import("Game.Bank.ProductGroups.ProductGroupType")
local chests = require("chests")
local game = require("game")
local merge_events = require("merge_events")
local wallet = require("wallet")

game.start()
game.wait_for_scene("main_screen")
local player = game.service("Game.IPlayerGame")
local cap = player.EventEnergyHandler.EnergyCap

player.Level = 2
assert(merge_events.poll() == nil, "an event before level 3")
player.Level = 3
local first = merge_events.poll()
assert(first and first.Name == "event_merge1", "event 1 comes first")

wallet.set("EventEnergy", 3)
merge_events.join(first)
wallet.expect("EventEnergy", cap)

-- The event's own screen counts the event energy, and its plus opens the shop there.
game.wait_for_scene("event_merge1_ms")
tap(find("Hud/EventEnergyCounter/Plus"))
local shop = find("WinBank")
wait(1.5)
assert(shop:GetComponent("WinBank").FirstGroup == ProductGroupType.EventEnergy, "the shop opened elsewhere")
tap("WinBank/CloseButton")
wait_until(function() return not try_find("WinBank") end, 10, "the shop to close")

-- Two stages reached on the board, one of them paid: the other becomes a chest at the time-out.
first.XpPoints = first.Points:StageSize(0) + first.Points:StageSize(1)
first:StageCompleted()
local queued = #chests.manager().Queued
merge_events.time_out(first)
assert(#chests.manager().Queued == queued + 1, "the unpaid stage's chest")
assert(first.XpPoints == 0 and first.StagesCompleted == 0 and not first.IsCompletedLastTime)
game.wait_for_scene("main_screen")
-- The main screen opens it.
chests.wait_for("the chest", 20)
chests.claim_to_main()

for _, name in ipairs({ "event_merge2", "event_merge3", "event_merge1" }) do
    assert(merge_events.poll() == nil, "an event within the pause")
    skip_time(merge_events.CADENCE)
    wait(1)
    local next = merge_events.poll()
    assert(next and next.Name == name, ("%s after the pause, not %s"):format(name, next and next.Name))
    assert(next.InitFlag == 0, "a fresh board")
    merge_events.join(next)
    if name == "event_merge1" then
        -- A player back on the main screen meets the time-out window there, unasked.
        game.wait_for_scene("event_merge1_ms")
        tap("event_merge1_ms/Back")
        game.wait_for_scene("main_screen")
        -- A stage reached on the board and left unpaid: its chest opens as soon as that window has closed.
        next.XpPoints = next.Points:StageSize(0)
        skip_time(merge_events.DURATION + 1)
        find("WinEventMerge/Ok")
        merge_events.press_ok()
        wait_until(function() return not try_find("WinEventMerge") end, 10, "the time-out window to close")
        chests.wait_for("the time-out's chest", 20)
        chests.claim_to_main()
    else
        merge_events.time_out(next)
    end
    assert(next.State == EventState.Inactive)
end
print("the merge events took their turns")
