-- The walk's flows of the merge events off their boards: the join, stages paid as the event's screen opens, a piece
-- of the picture chosen, and the run's end.
local chests = require("chests")
local game = require("game")
local merge_events = require("merge_events")
local saves = require("saves")
local wallet = require("wallet")
local kit = require("walk_flows.kit")

local name, start_on_main, start_checked = kit.name, kit.start_on_main, kit.start_checked
local start_checked_on_main, expect_before_or_after = kit.start_checked_on_main, kit.expect_before_or_after
local signal_after = kit.signal_after

local flows = {}

--- Starts the game after an end and checks that each of the `what` it paid came with its chest, which the main screen
--- then hands out; the paid count and the chests that waited.
local function start_and_claim_waiting(count_and_chests, what)
    start_checked()
    local paid, waiting = count_and_chests()
    assert(paid == waiting, ("%d %s paid with %d chests waiting"):format(paid, what, waiting))
    if waiting > 0 then
        chests.wait_for("the chests that wait", 20)
        chests.claim_all()
    end
    game.wait_for_scene("main_screen")
    return paid, waiting
end

--- Two stages of merge event 1 reached while away from its screen, paid as the player opens it: each stage and its
--- chest are one commit, so the next start finds as many chests waiting as stages paid, and the screen pays the rest
--- once.
local EVENT_STAGES = 2

--- The stages paid and the chests waiting, as the save holds them.
local function stages_and_chests()
    local line = saves.query([[
        SELECT (SELECT COALESCE(MAX(JSON_EXTRACT(data, '$.sc')), 0) FROM game_events WHERE name = 'event_merge1')
            || ' ' || COALESCE((SELECT JSON_ARRAY_LENGTH(value) FROM g_values WHERE name = 'lootboxes_data'), 0)]])
    local stages, waiting = line:match("(%d+) (%d+)")
    return tonumber(stages), tonumber(waiting)
end

local function open_event_screen()
    wait(1)
    tap("main_screen/EventMerge1")
end

flows.event_stages = {
    prepare = function()
        start_on_main()
        merge_events.reach_two_stages()
        local stages, waiting = stages_and_chests()
        assert(stages == 0 and waiting == 0, "stages paid or chests waiting before the flow")
        return ""
    end,
    play = function()
        start_on_main()
        count_writes()
        open_event_screen()
        chests.wait_for("the stages' chests", 20)
        wait(1)
        local stages, waiting = stages_and_chests()
        assert(stages == EVENT_STAGES and waiting == EVENT_STAGES, "both stages paid with their chests")
    end,
    check = function()
        local stages = start_and_claim_waiting(stages_and_chests, "stages")
        open_event_screen()
        if stages < EVENT_STAGES then
            chests.wait_for("the chests of the stages left", 20)
            wait(1)
            local now, now_waiting = stages_and_chests()
            assert(now == EVENT_STAGES and now_waiting == EVENT_STAGES - stages,
                ("the screen paid %d stages with %d chests, after %d"):format(now - stages, now_waiting, stages))
            chests.claim_all()
        end
        wait(3)
        local now, now_waiting = stages_and_chests()
        assert(now == EVENT_STAGES and now_waiting == 0 and game.scene() ~= chests.SCENE, "a stage paid twice")
        print(("%s: %d of the stages paid before the end, each with its chest once"):format(name, stages))
    end,
}

--- A reached stage of merge event 2 paid by choosing a piece of its picture: the piece, the stage's count and its chest
--- are one commit, so the next start finds a chest waiting exactly when the piece is recorded, and the screen offers
--- the choice again only when neither is.
local function pieces_and_chests()
    local line = saves.query([[
        SELECT COALESCE((SELECT JSON_ARRAY_LENGTH(JSON_EXTRACT(data, '$.cs')) FROM game_events
                WHERE name = 'event_merge2'), 0)
            || ' ' || COALESCE((SELECT JSON_ARRAY_LENGTH(value) FROM g_values WHERE name = 'lootboxes_data'), 0)]])
    local pieces, waiting = line:match("(%d+) (%d+)")
    return tonumber(pieces), tonumber(waiting)
end

local function picture_screen()
    return game.service("OrvelEngine.IScenesManager"):GetSceneObject("event_merge2_ms")
end

local function open_picture_screen()
    wait(1)
    tap("main_screen/EventMerge2")
    game.wait_for_scene("event_merge2_ms")
end

flows.event_piece = {
    prepare = function()
        start_on_main()
        game.service("Game.IPlayerGame").Level = 3
        local first = merge_events.poll()
        merge_events.press_ok()
        game.wait_for_scene("event_merge1_ms")
        merge_events.time_out(first)
        game.wait_for_scene("main_screen")
        skip_time(merge_events.CADENCE)
        wait(1)
        local second = merge_events.poll()
        assert(second and second.Name == "event_merge2", "merge event 2 is not offered")
        merge_events.press_ok()
        game.wait_for_scene("event_merge2_ms")
        -- The first visit shows the progress window once.
        find("WinDecorProgress/Ok")
        wait(1)
        tap("WinDecorProgress/Ok")
        wait_until(function() return not try_find("WinDecorProgress") end, 10, "the progress window to close")
        second.XpPoints = second.Points:StageSize(0)
        tap("event_merge2_ms/Back")
        game.wait_for_scene("main_screen")
        local pieces, waiting = pieces_and_chests()
        assert(pieces == 0 and waiting == 0, "pieces chosen or chests waiting before the flow")
        return ""
    end,
    play = function()
        start_on_main()
        open_picture_screen()
        find("event_merge2_ms/ChooseHint")
        wait(1)
        count_writes()
        tap("event_merge2_ms/Piece1")
        chests.wait_for("the stage's chest", 20)
        wait(1)
        local pieces, waiting = pieces_and_chests()
        assert(pieces == 1 and waiting == 1, "the piece chosen with its chest")
    end,
    check = function()
        local pieces = start_and_claim_waiting(pieces_and_chests, "pieces")
        open_picture_screen()
        if pieces == 0 then
            assert(picture_screen().IsChoicePending, "the stage reached is not offered")
            wait(1)
            tap("event_merge2_ms/Piece1")
            chests.wait_for("the chest of the piece left", 20)
            wait(1)
            local now, now_waiting = pieces_and_chests()
            assert(now == 1 and now_waiting == 1,
                ("%d pieces with %d chests after the choice"):format(now, now_waiting))
            chests.claim_all()
            game.wait_for_scene("event_merge2_ms")
        end
        wait(3)
        local now, now_waiting = pieces_and_chests()
        assert(now == 1 and now_waiting == 0 and game.scene() ~= chests.SCENE, "a stage paid twice")
        assert(not picture_screen().IsChoicePending, "the paid stage is offered again")
        print(("%s: the piece %s before the end, its chest once"):format(name,
            pieces == 1 and "chosen" or "not chosen"))
    end,
}

--- Merge event 1's time running out with two stages reached and unpaid: the stages' chests and the end of the run are
--- one commit, so the next start finds the run over with both chests waiting, or still running with none, and then
--- ends it with both, once.
local RUN_STARTED = 2 -- EventState.Started, as the save holds it

local function run_and_chests()
    local line = saves.query([[
        SELECT COALESCE((SELECT JSON_EXTRACT(data, '$._state') FROM game_events WHERE name = 'event_merge1'), 0)
            || ' ' || COALESCE((SELECT JSON_ARRAY_LENGTH(value) FROM g_values WHERE name = 'lootboxes_data'), 0)]])
    local state, waiting = line:match("(%d+) (%d+)")
    return tonumber(state), tonumber(waiting)
end

local function time_out_window()
    wait_until(function() return try_find("WinEventMerge") end, 20, "the window of the run's end")
end

flows.event_board_time_out = {
    prepare = function()
        start_on_main()
        merge_events.reach_two_stages()
        local state, waiting = run_and_chests()
        assert(state == RUN_STARTED and waiting == 0, "the run is not under way with its stages unpaid")
        return ""
    end,
    play = function()
        start_on_main()
        count_writes()
        skip_time(merge_events.DURATION + 1)
        time_out_window()
        local state, waiting = run_and_chests()
        assert(state ~= RUN_STARTED and waiting == EVENT_STAGES, "the run's end paid its stages once")
    end,
    check = function()
        start_checked()
        local state, waiting = run_and_chests()
        local ended = state ~= RUN_STARTED
        assert(waiting == (ended and EVENT_STAGES or 0), ("%d chests wait for a run that is %s"):format(waiting,
            ended and "over" or "under way"))
        if not ended then
            time_out_window()
            state, waiting = run_and_chests()
            assert(state ~= RUN_STARTED and waiting == EVENT_STAGES,
                ("the run's end at the next start left %d chests"):format(waiting))
        end
        local when = ended and "over before the end" or "over at the next start"
        print(("%s: the run %s, its stages paid once"):format(name, when))
    end,
}

--- Merge event 1 joined from the window that the main screen shows unasked: the run's start, the event energy filled
--- to its cap and the event energy packs' counters are one commit, found all as before the join or all as after it.
local function joined_state()
    local info = merge_events.info("event_merge1")
    return ("%s, %d starts, %d event energy"):format(tostring(info.State),
        info.StartsNumber, wallet.get("EventEnergy"))
end

flows.event_join = {
    prepare = function()
        start_on_main()
        game.service("Game.IPlayerGame").Level = 3
        assert(merge_events.poll() == merge_events.info("event_merge1"), "merge event 1 is not offered")
        wallet.set("EventEnergy", 0)
        return joined_state()
    end,
    play = function(before)
        start_on_main()
        count_writes()
        merge_events.join(merge_events.info("event_merge1"))
        game.wait_for_scene("event_merge1_ms")
        wait(2)
        signal_after(joined_state, before, "the join changed nothing")
    end,
    check = function(before)
        start_checked_on_main(2)
        local now = expect_before_or_after(joined_state(), before, "join")
        print(("%s: %s"):format(name, now == before and "not joined, and nothing of it kept" or "joined once"))
    end,
}

return flows
