-- What the tournaments cost against the local services. On a merge tournament of 100 players whose bots have had six
-- hours to climb at five times their pace, once its waypoints' boxes have been taken: opening its score window, every
-- frame drawn, from the call until its rows show; then, with nothing drawn, the player's climb to first place on the
-- next opening, as own work beyond a resting frame of the open window. With both tournaments joined, the frame in
-- which a merge into level 3 posts to both and saves, as the processor time of the game's thread beside the rest of its
-- wall time, the disk's sync; a merge into level 2, which posts nothing, beside it. `args[1]` is the folder of the
-- playtests.
package.path = args[1] .. "/lib/?.lua"
local board, chests, dice_board, game = require("board"), require("chests"), require("dice_board"), require("game")
local frame_times = require("frame_times")

--- The climb lasts 0.8 s, 48 frames; the frame before them sets it up.
local RANK_ANIMATION_FRAMES = 49
local MERGES = 15
--- With the join's points, what the waypoints of a test tournament need in all.
local WAYPOINTS = 170

services_switch("tournament,do=test,players=100,pace=5,length=86400,event=event_tournament")
services_move_clock(6 * 3600)
dice_board.join(0)
local function main_screen()
    game.service("OrvelEngine.IScenesManager"):SwitchScene("main_screen")
    game.wait_for_scene("main_screen")
    dice_board.close_windows()
end
main_screen()
-- A player who has chosen a name: the score window asks for none.
game.service("Game.IPlayerGame").Name = "Ann"

local EventState = import("OrvelEngine.GameEvents.EventState")
local tournament = game.event("event_tournament") or error("no merge tournament")
wait_until(function() return tournament.State == EventState.Active end, 20, "the merge tournament offered")
dice_board.close_windows()
local runtime = tournament.GameEventTournament
runtime:PostScore(runtime.MinScoreToJoin, function() end)
wait(0.5)
runtime:OpenJoinWindow()
find("WinTournamentJoin")
wait(1)
tap("WinTournamentJoin/Ok")
wait_until(function() return tournament.State == EventState.Started end, 20, "the join")
dice_board.close_windows()
wait(2)

local function view()
    local node = try_find("WinTournamentScore/View")
    return node and node:GetComponent("MergeTournamentView")
end

--- The rank on the player's rows in the score window: the list's and the one pinned to an edge.
local function player_rank()
    local function walk(node)
        local item = node:GetComponent("MergeLeaderboardItemUI")
        if item and item.IsCurrentPlayer and item.Rank > 0 then
            return item.Rank
        end
        for _, child in ipairs(node.Children) do
            local rank = child.ActiveSelf and walk(child)
            if rank then
                return rank
            end
        end
    end
    return walk(find("WinTournamentScore"))
end

--- Opens the score window and runs frames, each one passed to `frame` with its wall milliseconds, until its rows show
--- and it takes input again.
local function open_scores(on_frame)
    local start = hardware_seconds()
    local stop = after_each_frame(function()
        local now = hardware_seconds()
        on_frame((now - start) * 1000)
        start = hardware_seconds()
    end)
    tournament:OnMainButtonClickAction()
    wait_frames(1)
    wait_until(function() return view() and not view().LockUiFlag end, 30, "the rows of the score window")
    stop()
end

local function close_scores()
    key("back")
    wait(1)
    assert(not try_find("WinTournamentScore"), "the score window stays open")
end

-- Points past every waypoint, whose boxes the window pays and opens before it settles.
runtime:PostScore(WAYPOINTS, function() end)
wait(4)
tournament:OnMainButtonClickAction()
find("WinTournamentScore")
wait_until(function() return game.scene() == chests.SCENE end, 30, "the waypoints' boxes")
chests.claim_all()
main_screen()

-- An opening, drawn.
local opening = {}
open_scores(function(milliseconds) opening[#opening + 1] = milliseconds end)
draw()
local was = player_rank()
frame_times.report("tournament", "open_longest_frame_ms", math.max(table.unpack(opening)))
frame_times.report("tournament", "open_frames", #opening)
local resting = frame_times.of(function() wait(2) end)
close_scores()

-- The climb from there to the top.
runtime:PostScore(1000000, function() end)
wait(4)
local climbing = {}
open_scores(function(milliseconds) climbing[#climbing + 1] = milliseconds end)
local now = player_rank()
assert(was and was > 10 and now == 1, ("a climb from %s to %s"):format(was, now))
assert(#climbing > RANK_ANIMATION_FRAMES, "the climb ran " .. #climbing .. " frames")
local climb = { table.unpack(climbing, #climbing - RANK_ANIMATION_FRAMES + 1) }
frame_times.report_own_work("tournament", "rank_animation", resting, climb)
frame_times.report("tournament", "climbed_from", was)
close_scores()

-- Merges on the main board with both tournaments joined.
assert(dice_board.info().State == EventState.Started, "the board game joined")
board.open()

--- The frame of each of `MERGES` merges of two items `key` into the next level: its thread's processor time, and the
--- rest of its wall time.
local function merges(key)
    local work, beside = {}, {}
    for _ = 1, MERGES do
        local free = board.find("")
        local from, to = free[1], free[2]
        board.arrange { [from] = key, [to] = key }
        press(board.cell(from))
        wait_frames(2)
        move(board.cell(to))
        wait_frames(4)
        local most, spent = -1, 0
        local wall, cpu = hardware_seconds(), thread_seconds()
        local stop = after_each_frame(function()
            local wall_now, cpu_now = hardware_seconds(), thread_seconds()
            local ms = (cpu_now - cpu) * 1000
            if ms > most then
                most, spent = ms, (wall_now - wall) * 1000 - ms
            end
            wall, cpu = hardware_seconds(), thread_seconds()
        end)
        release()
        wait_frames(3)
        stop()
        local merged = key:gsub("%d+$", function(level) return tostring(tonumber(level) + 1) end)
        assert(board.at(to) == merged, ("a merge into %s left %s"):format(merged, board.at(to)))
        work[#work + 1], beside[#beside + 1] = most, spent
        board.settle()
        dice_board.close_windows()
        board.arrange { [to] = "" }
    end
    return work, beside
end

local activities = runtime:GetComplededActivitiesCount()
local posting, posting_sync = merges("fl2")
wait(2)
assert(runtime:GetComplededActivitiesCount() == activities + 3 * MERGES, "each merge into level 3 posted its level")
local plain, plain_sync = merges("fl1")
local percentile = frame_times.percentile
frame_times.report("tournament", "merge_with_posts_work_median_ms", percentile(posting, 0.5))
frame_times.report("tournament", "merge_with_posts_work_max_ms", percentile(posting, 1))
frame_times.report("tournament", "merge_with_posts_sync_median_ms", percentile(posting_sync, 0.5))
frame_times.report("tournament", "merge_without_posts_work_median_ms", percentile(plain, 0.5))
frame_times.report("tournament", "merge_without_posts_sync_median_ms", percentile(plain_sync, 0.5))
