-- services
-- The board game against the local services: it opens at level 6 with its start tickets, the merge board's points
-- wait for the threshold, the join turns them into tickets, enters the match and opens the board, and later points are
-- tickets too.
local EventState = import("OrvelEngine.GameEvents.EventState")
local game = require("game")

game.start()
game.wait_for_scene("main_screen")
local player = game.service("Game.IPlayerGame")

local function info()
    return game.event("event_boardgame") or error("no board game")
end

local close_windows = game.close_windows

close_windows()
local boardgame = info()
player.Level = 5
wait(2)
assert(boardgame.State == EventState.Inactive, "a board game before level 6")
player.Level = 6
wait_until(function() return boardgame.State == EventState.Active end, 20, "the board game at level 6")
close_windows()
local start = boardgame.Tickets
assert(start == 10, "the start tickets: " .. start)

local runtime = boardgame.GameEventTournament
local gathered = runtime.MinScoreToJoin + 3
runtime:PostScore(gathered, nil)
assert(boardgame.Tickets == start, "points before the join are no tickets yet")

boardgame:OnMainButtonClickAction()
find("WinBoardGameJoin")
wait(1)
tap("WinBoardGameJoin/Ok")
wait_until(function() return boardgame.State == EventState.Started end, 20, "the join")
assert(boardgame.Tickets == start + gathered, "the gathered points became tickets")
game.wait_for_scene("event_boardgame_ms")
local fetched = false
for _, request in ipairs(services_journal()) do
    fetched = fetched or (request.target:find("/leaderboard", 1, true) and request.target:find("/matches/", 1, true))
end
assert(fetched, "the join fetched the match's leaderboard")

runtime:PostScore(4, nil)
assert(boardgame.Tickets == start + gathered + 4, "later points are tickets at once")
assert(boardgame:Pay(), "a throw is paid")
assert(boardgame.Tickets == start + gathered + 4 - boardgame.RollPrice)
print("the board game turned points into tickets")
