-- services
-- The tournament service's switches as a player meets them, one case after another on one game: a dead session is
-- renewed once and the refused score sent again; offline, scores wait and arrive once the network is back; a score
-- refused because the match has ended stops the event once and shows its finish; with no live tournament there is no
-- button; a session that answers another game's key stops the tournaments for the run without a request more, and the
-- first post after a restart sends what waited with it; a score whose answer was lost, cut, empty or unreadable, or
-- which a gateway failed, is counted once; and a finish whose final leaderboard failed comes at the next time-out,
-- once. No other error line may come.
local EventState = import("OrvelEngine.GameEvents.EventState")
local chests = require("chests")
local dice_board = require("dice_board")
local game = require("game")

local close_windows = dice_board.close_windows

--- The player's score in the service's store for the matches of `event_type`.
local function held(event_type)
    local db = services_store() .. "/services.db"
    local sql = ([[SELECT COALESCE(SUM(m.score), 0) FROM gameon_matches m JOIN gameon_tournaments t
        ON t.id = m.tournament WHERE t.event_type = '%s' AND m.player IN (SELECT player FROM gameon_sessions)]])
        :format(event_type)
    local query = assert(io.popen(("sqlite3 -cmd '.timeout 5000' '%s' \"%s\""):format(db, sql:gsub("\n", " "))))
    local value = tonumber(query:read("a"))
    query:close()
    return value or error("no score in " .. db)
end

--- The requests since `from` (an index into the journal) whose method and target match.
local function requests(from, method, target)
    local found = {}
    for index, entry in ipairs(services_journal()) do
        if index > from and (method == "" or entry.method == method) and entry.target:find(target) then
            found[#found + 1] = entry
        end
    end
    return found
end

local function mark()
    return #services_journal()
end

local function tournament()
    return game.event("event_tournament") or error("no merge tournament")
end

--- Posts `points` to the merge tournament and lets the sender run; gives what the post answered: -1 for a match that
--- has ended, else 0, or 1 where a waypoint was passed.
local function post(points)
    local answer
    tournament().GameEventTournament:PostScore(points, function(result) answer = result end)
    wait_until(function() return answer end, 20, "the post's answer")
    wait(2)
    return answer
end

local function join()
    local info = tournament()
    wait_until(function() return info.State == EventState.Active end, 20, "the merge tournament offered")
    close_windows()
    local runtime = info.GameEventTournament
    runtime:PostScore(runtime.MinScoreToJoin, function() end)
    wait(0.5)
    runtime:OpenJoinWindow()
    find("WinTournamentJoin")
    wait(1)
    tap("WinTournamentJoin/Ok")
    wait_until(function() return info.State == EventState.Started end, 20, "the join")
    close_windows()
    wait(2)
end

local SCORES = "/v1/matches/[^/]+/score"

--- The statuses of requests, for a failure's message.
local function statuses(list)
    local shown = {}
    for index, entry in ipairs(list) do
        shown[index] = entry.method .. " " .. entry.target .. " " .. entry.status
    end
    return table.concat(shown, ", ")
end

local cases = {
    {
        "a dead session is renewed once and the score sent again",
        function()
            local before, from = held("event_tournament"), mark()
            services_switch("tournament,do=expire")
            assert(post(20) >= 0, "the post counts")
            -- The first request under the dead session is refused; the renewal follows, and the refused request
            -- goes again.
            local sent = requests(from, "", "/v1/")
            assert(#sent == 4 and sent[1].status == 401, "one refusal, then a renewal: " .. statuses(sent))
            assert(sent[2].target == "/v1/players/auth" and sent[2].status == 200, "the renewal")
            assert(sent[3].target == sent[1].target and sent[3].status == 200, "the refused request sent again")
            assert(sent[4].target:find(SCORES) and sent[4].status == 200, "then the score")
            assert(held("event_tournament") == before + 20, "the service holds the score once")
        end,
    },
    {
        "offline, scores wait and arrive once the network is back",
        function()
            local before, from = held("event_tournament"), mark()
            network("none")
            assert(post(15) >= 0 and post(25) >= 0, "offline posts count")
            assert(#requests(from, "PUT", SCORES) == 0, "nothing is sent offline")
            network()
            assert(post(12) >= 0, "the next post counts")
            wait_until(function() return held("event_tournament") == before + 52 end, 20, "the waiting scores")
        end,
    },
    {
        "a score refused as the match has ended stops the event once",
        function()
            local info = tournament()
            local completions, from = info.CompletionNumber, mark()
            services_switch("tournament,do=end,event=event_tournament")
            assert(post(20) == -1, "the refused post answers -1")
            assert(post(20) == 1, "a later post is dropped")
            -- The match is entered before a score goes out: that is the refused request, and the only one.
            local sent, refused = requests(from, "", "/v1/"), {}
            for _, entry in ipairs(sent) do
                refused[#refused + 1] = entry.status == 400 and entry or nil
            end
            assert(#refused == 1 and #requests(from, "PUT", SCORES) == 0, "one refusal: " .. statuses(sent))
            local finish = find("WinTournamentScore")
            assert(finish:GetComponent("WinTournamentScore").FinishMode, "the finish shows the final place")
            wait(2)
            close_windows()
            wait_until(function() return info.CompletionNumber == completions + 1 end, 20, "the finish")
            wait(2)
            assert(info.CompletionNumber == completions + 1, "the event finished once")
            assert(not try_find("WinTournamentScore"), "the finish showed once")
            wait_until(function() return info.State == EventState.Active end, 30, "the next tournament")
            close_windows()
        end,
    },
    {
        "no live tournament, no button",
        function()
            local board = dice_board.info()
            services_switch("tournament,do=stop,event=event_boardgame")
            game.service("Game.IPlayerGame").Level = 6
            board:CheckTournamentAvailability()
            wait(3)
            close_windows()
            assert(board.State == EventState.Inactive, "no board game without a live tournament")
            assert(not try_find("EventBoardGame"), "and no button for it")
            services_switch("tournament,do=resume,event=event_boardgame")
            board:CheckTournamentAvailability()
            wait_until(function() return board.State == EventState.Active end, 20, "the board game once one is live")
            find("EventBoardGame")
            close_windows()
        end,
    },
    {
        "another game's key stops the tournaments for the run, and after a restart what waited goes out",
        function()
            join()
            local before, from = held("event_tournament"), mark()
            services_switch("tournament,do=otherkey")
            services_switch("tournament,do=expire")
            assert(post(30) >= 0, "the post counts")
            assert(post(10) >= 0, "and the next")
            -- The refused request, the renewal that answers the other key, and nothing more.
            local sent = requests(from, "", "/v1/")
            assert(#sent == 2 and sent[1].status == 401 and sent[2].target == "/v1/players/auth",
                "no request under the refused session: " .. statuses(sent))
            services_switch("tournament,do=gamekey")
            soft_restart()
            game.start()
            game.wait_for_scene("main_screen")
            close_windows()
            assert(post(15) >= 0, "the first post after the restart counts")
            wait_until(function() return held("event_tournament") == before + 55 end, 20, "the waiting scores")
        end,
    },
    {
        "a score whose answer was lost or failed is counted once",
        function()
            allow_error("GameOnApi: ")
            -- Kept with the answer cut, empty, an error body, none or random bytes; or refused by a gateway.
            for _, answer in ipairs({ "cut", "reply,body=empty", "reply,body=error", "reply,body=none", "garbage",
                "error,status=502" }) do
                local before = held("event_tournament")
                services_switch(answer .. ",method=PUT,path=/v1/matches/")
                post(20)
                assert(post(30) >= 0, answer .. ": the next post counts")
                wait_until(function() return held("event_tournament") >= before + 50 end, 20, answer .. ": the scores")
                wait(2)
                assert(held("event_tournament") == before + 50,
                    ("%s: the service holds %d, not %d"):format(answer, held("event_tournament") - before, 50))
            end
        end,
    },
    {
        "a finish whose final leaderboard failed comes once, at the next time-out",
        function()
            local info = tournament()
            local completions, match = info.CompletionNumber, nil
            for _, entry in ipairs(services_journal()) do
                match = entry.target:match("^/v1/matches/([^/?]+)/score") or match
            end
            assert(match, "no score of the match in the journal")
            allow_error("GameOnApi: ")
            services_switch(("error,status=503,method=GET,path=/v1/matches/%s/leaderboard"):format(match))
            services_move_clock(info.CurTime.TotalSeconds + 60)
            skip_time(info.CurTime.TotalSeconds + 60)
            -- The boxes that the day's passing brings open first; the finish waits for the main screen.
            wait(2)
            if game.scene() == chests.SCENE then
                chests.claim_all()
            end
            game.wait_for_scene("main_screen")
            wait(5)
            close_windows()
            assert(info.State == EventState.Started, "a failed finish keeps the event started")
            assert(info.CompletionNumber == completions, "and pays nothing")
            -- The next time-out, as the tournament window hands it on: the finish comes, with its prize, once.
            info:StopEventTimer()
            local shown = false
            for _ = 1, 60 do
                local window = try_find("WinTournamentScore")
                shown = shown or (window ~= nil and window:GetComponent("WinTournamentScore").FinishMode)
                if info.CompletionNumber > completions then
                    break
                end
                -- The prize's boxes open once the finish has closed.
                if game.scene() == chests.SCENE then
                    chests.claim_all()
                elseif game.window() then
                    wait(1)
                    key("back")
                end
                wait(1)
            end
            assert(shown, "the finish shows the final place")
            wait_until(function() return info.CompletionNumber == completions + 1 end, 20, "the finish")
            wait(3)
            if game.scene() == chests.SCENE then
                chests.claim_all()
            end
            close_windows()
            assert(info.CompletionNumber == completions + 1, "the event finished once")
            wait_until(function() return info.State == EventState.Active end, 30, "the next tournament")
        end,
    },
}

game.start()
game.wait_for_scene("main_screen")
close_windows()
game.service("Game.IPlayerGame").Level = 4
join()
for _, case in ipairs(cases) do
    local name, run = case[1], case[2]
    run()
    print("ok: " .. name)
end
