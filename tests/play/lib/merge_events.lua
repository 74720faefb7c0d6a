-- The merge events from outside: `local merge_events = require("merge_events")`. Each is found by its name,
-- "event_merge1" to "event_merge3".
local EventState = import("OrvelEngine.GameEvents.EventState")
local game = require("game")
local wallet = require("wallet")

local merge_events = {}

merge_events.NAMES = { "event_merge1", "event_merge2", "event_merge3" }
--- The shipped schedule: three days of play, and four from one launch to the next offer.
merge_events.DURATION = 3 * 86400
merge_events.CADENCE = 4 * 86400

function merge_events.info(name)
    return game.event(name) or error("no event " .. name)
end

--- The one that is offered or runs, or nil.
function merge_events.current()
    for _, name in ipairs(merge_events.NAMES) do
        local info = merge_events.info(name)
        if info.State ~= EventState.Inactive then
            return info
        end
    end
end

--- Asks the schedule, as the events script does each minute, and gives the event that it offered.
function merge_events.poll()
    for _, name in ipairs(merge_events.NAMES) do
        local info = merge_events.info(name)
        if info.State == EventState.Inactive then
            info:CheckAvailability()
        end
    end
    return merge_events.current()
end

--- Presses the button of the event's window once it takes taps.
function merge_events.press_ok()
    local ok = find("WinEventMerge/Ok")
    wait(1)
    tap(ok)
end

--- Presses the button of the offered event's join window, which the main screen shows unasked, or else opens it with
--- the event's button, as a player does.
function merge_events.join(info)
    assert(info.State == EventState.Active, info.Name .. " is not offered")
    wait(1)
    if not try_find("WinEventMerge") then
        info:OnMainButtonClickAction()
    end
    merge_events.press_ok()
    wait_until(function() return not try_find("WinEventMerge") end, 10, "the join window to close")
    assert(info.State == EventState.Started, info.Name .. " did not start")
end

--- On the main screen of a player below level 3: joins merge event 1 from the window that the main screen shows
--- unasked, reaches its first two stages on its screen and goes back unpaid, and gives the event. Its screen pays the
--- stages as the player next opens it.
function merge_events.reach_two_stages()
    game.service("Game.IPlayerGame").Level = 3
    local info = merge_events.poll()
    merge_events.press_ok()
    game.wait_for_scene("event_merge1_ms")
    info.XpPoints = info.Points:StageSize(0) + info.Points:StageSize(1)
    tap("event_merge1_ms/Back")
    game.wait_for_scene("main_screen")
    wait(1)
    return info
end

--- Lets the run's time pass, and closes the window that then comes.
function merge_events.time_out(info)
    -- The decor events show their progress once as their main screen opens.
    while try_find("WinDecorProgress") do
        wait(1)
        key("back")
        wait(1)
    end
    skip_time(merge_events.DURATION + 1)
    wait(1)
    -- The event's main screen shows the due window itself; elsewhere the player meets it on the main screen.
    assert(try_find("WinEventMerge") or info.GameEventMerge:TryShowWindow(), "no window for " .. info.Name)
    assert(info.State == EventState.Inactive)
    merge_events.press_ok()
    wait_until(function() return not try_find("WinEventMerge") end, 10, "the time-out window to close")
end

function merge_events.event_energy()
    return wallet.get("EventEnergy")
end

return merge_events
