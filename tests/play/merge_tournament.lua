-- services
-- The merge tournament against the local services: it opens at level 4 with its countdown to the service's midnight,
-- points wait until the threshold and go out once with the join, each later post reaches the match, a restart keeps
-- the run, a merge on the board posts its level, and with the service clock past the end the finish shows the place
-- once and the next tournament follows.
local EventState = import("OrvelEngine.GameEvents.EventState")
local board = require("board")
local chests = require("chests")
local game = require("game")

game.start()
game.wait_for_scene("main_screen")
local player = game.service("Game.IPlayerGame")

local function info()
    return game.event("event_tournament") or error("no merge tournament")
end

local function score_posts()
    local count = 0
    for _, request in ipairs(services_journal()) do
        if request.target:find("/score", 1, true) and request.status == 200 then
            count = count + 1
        end
    end
    return count
end

local close_windows = game.close_windows

close_windows()
local tournament = info()
assert(tournament.State == EventState.Inactive and not tournament.IsAvailable, "a tournament before level 4")
player.Level = 4
wait_until(function() return tournament.State == EventState.Active end, 20, "the tournament at level 4")
local left = tournament.CurTime.TotalSeconds
assert(left > 0 and left <= 86400, "the countdown runs to the service's midnight: " .. left)
close_windows()

-- Before the threshold the points stay here.
local runtime = tournament.GameEventTournament
local limit = runtime.MinScoreToJoin
local results = {}
local function post(points)
    runtime:PostScore(points, function(result) results[#results + 1] = result end)
end
post(limit - 10)
post(10)
wait(1)
assert(results[1] == 0 and results[2] == 1, "the threshold is reached by the second post")
assert(score_posts() == 0, "nothing was sent before the join")

runtime:OpenJoinWindow()
find("WinTournamentJoin")
wait(1)
tap("WinTournamentJoin/Ok")
wait_until(function() return tournament.State == EventState.Started end, 20, "the join")
wait_until(function() return score_posts() == 1 end, 20, "the gathered points sent once")
close_windows()

-- At or above the match's smallest score.
post(15)
wait_until(function() return score_posts() == 2 end, 20, "a later post sent at once")
local registered = limit + 15
wait_until(function() return runtime:GetComplededActivitiesCount() == registered end, 20, "the post's activities")

-- A restart keeps the run: still joined, nothing sent again, the activities counted.
soft_restart()
game.start()
-- The waypoint boxes that the score window paid open as the main screen comes.
wait(2)
if game.scene() == chests.SCENE then
    chests.claim_all()
end
game.wait_for_scene("main_screen")
close_windows()
tournament = info()
runtime = tournament.GameEventTournament
assert(tournament.State == EventState.Started, "joined after the restart")
assert(runtime:GetComplededActivitiesCount() == registered, "the activities after the restart")
wait(2)
assert(score_posts() == 2, "a restart sends nothing again")

-- A merge on the main board into level 4 posts its level.
board.open()
local free = board.find("")
board.arrange { [free[1]] = "fl3", [free[2]] = "fl3" }
board.drag(free[1], free[2])
board.expect { [free[2]] = "fl4" }
wait_until(function() return runtime:GetComplededActivitiesCount() == registered + 4 end, 20, "the merge's points")
game.service("OrvelEngine.IScenesManager"):SwitchScene("main_screen")
game.wait_for_scene("main_screen")
close_windows()

-- The service's midnight passes: the match closes, and the finish runs once.
local completions = tournament.CompletionNumber
services_move_clock(tournament.CurTime.TotalSeconds + 60)
skip_time(tournament.CurTime.TotalSeconds + 60)
-- Other events may offer themselves on the way: the finish waits for the main screen.
local finish = game.wait_for_window("WinTournamentScore", 60)
assert(finish and finish:GetComponent("WinTournamentScore").FinishMode, "the finish shows the score window")
assert(runtime.winRank > 0, "the player's final place")
wait(2)
close_windows()
wait_until(function() return tournament.CompletionNumber == completions + 1 end, 20, "the finish")
expect_error("FinishTournament: Game event 'event_tournament' has")
tournament:FinishTournament(nil, nil)
wait(1)
assert(tournament.CompletionNumber == completions + 1, "a second finish pays nothing")

-- The next tournament follows.
wait_until(function() return tournament.State == EventState.Active end, 30, "the next tournament")
print("the merge tournament ran from level 4 to its finish")
