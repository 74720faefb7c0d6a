-- The walk's flows of the tournaments: a merge tournament's post to its match, a waypoint that its score window pays,
-- and throws on the dice board, whose points count in its tournament.
local EventState = import("OrvelEngine.GameEvents.EventState")
local chests = require("chests")
local dice_board = require("dice_board")
local game = require("game")
local saves = require("saves")
local wallet = require("wallet")
local kit = require("walk_flows.kit")

local name, file, start_on_main = kit.name, kit.file, kit.start_on_main
local start_checked_on_main, start_checked_past_chest = kit.start_checked_on_main, kit.start_checked_past_chest
local expect_before_or_after, signal_after = kit.expect_before_or_after, kit.signal_after
local values_state = kit.values_state

local flows = {}

--- A merge after the merge tournament's join, posted to its match: the post's queue on the match and its points on
--- their way are one write, so a start after any end finds the service holding the points once with the run counting
--- them once, or neither. The service's own store says what it holds.
local MATCH_POST = 20

--- The player's score that the service's own store holds for the tournaments of `event`.
local function service_score(event)
    local store = services_store() .. "/services.db"
    local query = io.popen(([[sqlite3 -cmd '.timeout 5000' '%s' "SELECT COALESCE(SUM(m.score), 0)
        FROM gameon_matches m JOIN gameon_tournaments t ON t.id = m.tournament
        WHERE t.event_type = '%s' AND m.player IN (SELECT player FROM gameon_sessions)"]]):format(store, event))
    local held = tonumber(query:read("a"))
    query:close()
    return held
end

local function match_score_state()
    local info = game.event("event_tournament")
    return ("%d %d"):format(service_score("event_tournament"), info.GameEventTournament:GetComplededActivitiesCount())
end

--- Starts, checked or not, in the tournament joined.
local function start_joined(checked)
    real_time()
    if checked then
        start_checked_on_main()
    else
        start_on_main()
    end
    local info = game.event("event_tournament")
    wait_until(function() return info.State == EventState.Started end, 20, "the tournament joined")
    return info
end

--- A new run at level 4 or above: the tournament offered, its least score posted and its join window's Ok tapped.
local function join_offered()
    real_time()
    start_on_main()
    local player = game.service("Game.IPlayerGame")
    player.Level = math.max(player.Level, 4)
    local info = game.event("event_tournament")
    wait_until(function() return info.State == EventState.Active end, 20, "the tournament offered")
    game.close_windows()
    local runtime = info.GameEventTournament
    runtime:PostScore(runtime.MinScoreToJoin, function() end)
    runtime:OpenJoinWindow()
    find("WinTournamentJoin")
    wait(0.5)
    tap("WinTournamentJoin/Ok")
    wait_until(function() return info.State == EventState.Started end, 20, "the tournament joined")
    return runtime
end

flows.match_score = {
    prepare = function()
        join_offered()
        game.close_windows()
        wait(4)
        return match_score_state()
    end,
    play = function()
        local runtime = start_joined(false).GameEventTournament
        -- What the start sends again is answered before the post.
        wait(4)
        game.close_windows()
        local answered
        count_writes()
        runtime:PostScore(MATCH_POST, function(result) answered = result end)
        wait_until(function() return answered end, 20, "the post's answer")
        wait(1)
        saves.signal(file .. ".after", match_score_state())
    end,
    check = function(before)
        start_joined(true)
        -- A post that was on its way goes out again with the match's queue at the start.
        local after = saves.read(file .. ".after")
        local now
        for _ = 1, 40 do
            now = match_score_state()
            if now == before or now == after then
                break
            end
            wait(0.5)
        end
        wait(2)
        now = match_score_state()
        expect_before_or_after(now, before, "post")
        print(("%s: %s"):format(name, now == before and "not posted" or "posted once, and counted once"))
    end,
}

--- A waypoint of the merge tournament paid by the score window as its bar passes it: the waypoint's box and the mark
--- that the waypoint is handled are one commit, so a start after any end finds the box queued exactly when the
--- waypoint counts as handled, and the window pays the waypoint again only when it does not.
local WAYPOINT_POST = 15
--- The activities up to the second waypoint of the services' tournaments.
local SECOND_WAYPOINT = 60

--- The handled activities and the waypoints' boxes that wait to be opened, as the save holds them.
local function waypoint_state()
    local handled = saves.query([[SELECT COALESCE(JSON_EXTRACT(JSON_EXTRACT(data, '$._customData.a_data'),
        '$.handled'), 0) FROM game_events WHERE name = 'event_tournament']])
    local boxes = saves.query([[SELECT COUNT(*) FROM g_values, JSON_EACH(g_values.value) AS box
        WHERE g_values.name = 'lootboxes_data' AND JSON_EXTRACT(box.value, '$.source') = 'tournament_event_waypoint']])
    return ("handled=%d boxes=%d"):format(tonumber(handled), tonumber(boxes))
end

flows.waypoint_box = {
    prepare = function()
        local runtime = join_offered()
        -- The score window that the join opens pays the first waypoint, which the join's points pass, and opens its
        -- box.
        wait_until(function() return runtime:GetHandledActivitiesCount() > 0 end, 30, "the first waypoint paid")
        chests.wait_for("the first waypoint's box")
        -- The window's requests then ask for the player's name, once, over the box's opening.
        find("WinPlayerName")
        type_text("Ann Lee")
        key("enter")
        wait(1)
        if try_find("Win1BtnDlg/Ok") then
            tap("Win1BtnDlg/Ok")
        end
        chests.claim_to_main()
        game.close_windows()
        -- Points that pass the second waypoint, answered.
        local answered
        runtime:PostScore(WAYPOINT_POST, function(result) answered = result end)
        wait_until(function() return answered end, 20, "the post's answer")
        assert(runtime:GetComplededActivitiesCount() >= SECOND_WAYPOINT, "the post passes the second waypoint")
        wait(1)
        game.close_windows()
        return waypoint_state()
    end,
    play = function(before)
        local info = start_joined(false)
        local runtime = info.GameEventTournament
        wait(2)
        game.close_windows()
        count_writes()
        info:OnMainButtonClickAction()
        -- The window marks every point handled as it closes, and then opens the box, which the chests' flows walk.
        local registered = runtime:GetComplededActivitiesCount()
        wait_until(function() return runtime:GetHandledActivitiesCount() == registered end, 30,
            "the second waypoint paid")
        signal_after(waypoint_state, before, "the score window paid no waypoint")
    end,
    check = function(before)
        kit.start_checked()
        -- Read before the main screen comes, over which the box that waits opens.
        local now = waypoint_state()
        local handled, boxes = now:match("handled=(%d+) boxes=(%d+)")
        local paid = tonumber(handled) >= SECOND_WAYPOINT
        assert(tonumber(boxes) == (paid and 1 or 0), ("the save holds %s: the box goes with the handled mark,"
            .. " before it was %s"):format(now, before))
        wait(2)
        if game.scene() == chests.SCENE then
            chests.claim_to_main()
        end
        print(("%s: %s"):format(name, paid and "the waypoint paid once, with its box" or "the waypoint not yet paid"))
    end,
}

-- A throw on the dice board, made as the throw button does with a total chosen rather than thrown: its price and
-- total are one commit, and the tile's reward, the lap bonus and the board where the token stops another, so the next
-- start finds the board as before the throw, or as after it, or the throw paid and not walked, which the board walks
-- to the same end for nothing more as it opens.

--- The board game's points that count in its tournament: those the service holds and those its match still queues
--- to send, read once no sending is on its way, whose outcome the service alone knows until it is settled.
local function dice_points()
    wait_until(function()
        return tonumber(saves.query([[SELECT COUNT(*) FROM g_values
            WHERE name = 'tournament_event_boardgame' AND JSON_EXTRACT(value, '$.unsure') IS NOT NULL]])) == 0
    end, 30, "the score on its way settled")
    local queued = saves.query([[SELECT COALESCE(SUM(queued.value), 0)
        FROM g_values, JSON_EACH(g_values.value, '$.scoresToSubmit') AS queued
        WHERE g_values.name = 'tournament_event_boardgame']])
    return service_score("event_boardgame") + tonumber(queued)
end

--- What the throws pay and cost, as the save holds it: the currencies, the boxes, the tickets, the board and the
--- tournament's points.
local function dice_state()
    return "points=" .. dice_points() .. " " .. values_state("('gold', 'diamonds', 'energy', 'lootboxes_data')",
        "SELECT 'cards=' || COUNT(*) FROM collection_items", [[SELECT 'tickets=' || JSON_EXTRACT(data, '$._tickets')
            || ' board=' || COALESCE(JSON_EXTRACT(data, '$._customData.ms_data'), '') FROM game_events
            WHERE name = 'event_boardgame']])
end

--- The saved board's `field`, or nil.
local function dice_board_field(field)
    local value = saves.query(([[
        SELECT COALESCE(JSON_EXTRACT(JSON_EXTRACT(data, '$._customData.ms_data'), '$.%s'), '') FROM game_events
            WHERE name = 'event_boardgame']]):format(field))
    return tonumber(value)
end

--- From the start tile, the totals of `lead_in` thrown before the flow, then one of `steps`, which pays `amount` of
--- `currency`, or without a currency a box of cards, and costs the price unless the board holds a free throw. With
--- `lap`, the throw passes the start and takes the lap bonus, whose next target is then the `lap`th.
local function dice_flow(throw)
    return {
        prepare = function()
            local event = dice_board.join(#throw.lead_in + 2)
            local screen = dice_board.open(event)
            for _, steps in ipairs(throw.lead_in) do
                dice_board.walk(screen, steps)
            end
            assert(screen.FlagFreeRoll == (throw.free or false), "the lead-in left the wrong kind of throw")
            return dice_state()
        end,
        play = function(before)
            start_on_main()
            local event, screen = dice_board.enter()
            local tickets, balance = event.Tickets, throw.currency and wallet.get(throw.currency)
            local cards = saves.query("SELECT COUNT(*) FROM collection_items")
            local lap = dice_board_field("lapIdx")
            count_writes()
            dice_board.walk(screen, throw.steps)
            wait(1)
            assert(event.Tickets == (throw.free and tickets or tickets - event.RollPrice), "the price is paid once")
            if throw.currency then
                wallet.expect(throw.currency, balance + throw.amount)
            else
                assert(saves.query("SELECT COUNT(*) FROM collection_items") ~= cards, "the box of cards")
            end
            assert(dice_board_field("lapIdx") == (throw.lap or lap), "the lap bonus")
            signal_after(dice_state, before, "the throw changed nothing")
        end,
        check = function(before)
            -- A box of cards that the throw queued and the end left unclaimed opens at the start.
            start_checked_past_chest()
            local cut_short = (dice_board_field("throw") or 0) > 0
            local _, screen = dice_board.enter()
            if cut_short then
                -- The board walks a throw that was paid and cut short as it opens.
                wait_until(function() return not screen.Moving and (dice_board_field("throw") or 0) == 0 end, 30,
                    "the paid throw's end")
                dice_board.after_move()
            end
            local now = expect_before_or_after(dice_state(), before, "throw")
            print(("%s: %s"):format(name, now == before and "not thrown, and nothing paid"
                or cut_short and "paid once, and walked to its end at the next start" or "thrown and paid once"))
        end,
    }
end

--- Lands on a tile of diamonds.
flows.dice_cell_reward = dice_flow { lead_in = {}, steps = 7, currency = "Diamonds", amount = 1 }
--- Passes the start as the lap's target is reached, and lands on a tile of gold.
flows.dice_lap_bonus = dice_flow { lead_in = { 11, 12, 5, 11, 12 }, steps = 6, currency = "Gold", amount = 20, lap = 1 }
--- The free throw that a tile gave, which costs no tickets and is used up.
flows.dice_free_throw = dice_flow { lead_in = { 9 }, free = true, steps = 3, currency = "Gold", amount = 50 }
--- A tile of diamonds under the boost that a tile gave, which pays it three times over and is used up.
flows.dice_boosted_reward = dice_flow { lead_in = { 4 }, steps = 3, currency = "Diamonds", amount = 3 }
--- Lands on a tile of cards, whose box is queued with the move and claimed.
flows.dice_card_box = dice_flow { lead_in = { 2 }, steps = 12 }

return flows
