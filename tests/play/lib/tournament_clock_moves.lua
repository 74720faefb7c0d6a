-- The merge tournament against a device clock set back and ahead: the tile counts to the tournament's end by the
-- services' clock, never further than that end; the finish comes once when the services' end passes, and the next
-- tournament follows. `tournament_clock_moves.run(shots, prefix)` keeps screenshots of the tile in the folder
-- `shots`, when given.
local EventState = import("OrvelEngine.GameEvents.EventState")
local chests = require("chests")
local game = require("game")
local texts = require("texts")

local tournament_clock_moves = {}

local DAY = 86400

function tournament_clock_moves.run(shots, prefix)
    local shot = texts.shooter(shots, prefix)
    game.start()
    game.wait_for_scene("main_screen")
    local player = game.service("Game.IPlayerGame")
    local windows = game.service("OrvelEngine.Windows.IWindowsManager")

    local function close_windows()
        windows:DestroyAllWindows()
        wait(1.5)
    end
    --- The seconds that the tile reads.
    local function tile_seconds()
        local shown = find("main_screen/EventTournament/Timer"):GetComponent("Text").text
        local seconds = 0
        local parts = 0
        for number in shown:gmatch("%d+") do
            seconds = seconds * 60 + tonumber(number)
            parts = parts + 1
        end
        assert(parts >= 2 and parts <= 3, "the tile reads " .. shown)
        return seconds, shown
    end
    --- The tile reads the event's time left, and that is what the services' clock leaves until `end_at` (in the
    --- services' seconds), when given: the device's clock moves by hours, the game's steps by seconds.
    local function expect_tile(info, what, end_at)
        wait(1.5)
        local seconds, shown = tile_seconds()
        local left = info.CurTime.TotalSeconds
        assert(math.abs(seconds - left) <= 2, ("%s: the tile reads %s with %.0f s left"):format(what, shown, left))
        if end_at then
            local expected = end_at - services_time()
            assert(math.abs(left - expected) <= 60,
                ("%s: %.0f s left, %.0f s by the services"):format(what, left, expected))
        end
    end

    close_windows()
    local tournament = game.event("event_tournament") or error("no merge tournament")
    player.Level = 4
    wait_until(function() return tournament.State == EventState.Active end, 20, "the tournament at level 4")
    close_windows()
    local end_at = services_time() + tournament.CurTime.TotalSeconds
    expect_tile(tournament, "the clock as it is", end_at)
    shot("tournament_tile")

    -- Set back a day, then ahead of where it was by up to two hours: the countdown stays with the services' clock.
    skip_time(-DAY)
    expect_tile(tournament, "the clock set back a day", end_at)
    shot("tournament_tile_clock_back")
    -- Put right again and then ahead by up to two hours: the countdown is the device's again, never longer than the
    -- services leave, and the open tournament stays.
    local ahead = math.min(2 * 3600, tournament.CurTime.TotalSeconds / 2)
    skip_time(DAY + ahead)
    wait(1.5)
    assert(tile_seconds() <= end_at - services_time() + 2, "the clock set ahead lengthened the countdown")
    assert(tournament.State == EventState.Active, "the clock set ahead ended the tournament")
    shot("tournament_tile_clock_ahead")
    skip_time(-ahead)

    -- Joined under a clock set back, the countdown still holds to the end.
    local runtime = tournament.GameEventTournament
    runtime:PostScore(runtime.MinScoreToJoin, function() end)
    wait(1)
    runtime:OpenJoinWindow()
    find("WinTournamentJoin")
    wait(1)
    tap("WinTournamentJoin/Ok")
    wait_until(function() return tournament.State == EventState.Started end, 20, "the join")
    close_windows()
    skip_time(-DAY)
    expect_tile(tournament, "joined, the clock set back a day", end_at)

    -- Put right again, the countdown is the timer's own, and the services' end passes: the finish comes once.
    skip_time(DAY)
    expect_tile(tournament, "joined, the clock put right", end_at)
    local completions = tournament.CompletionNumber
    local left = tournament.CurTime.TotalSeconds
    services_move_clock(left + 60)
    skip_time(left + 60)
    local finish = game.wait_for_window("WinTournamentScore", 60)
    assert(finish and finish:GetComponent("WinTournamentScore").FinishMode, "the finish shows the score window")
    -- The prize may bring its boxes and other windows before the finish is counted.
    for _ = 1, 40 do
        if tournament.CompletionNumber == completions + 1 then
            break
        end
        if game.scene() == chests.SCENE then
            chests.claim_all()
        elseif game.window() then
            key("back")
        end
        wait(1)
    end
    assert(tournament.CompletionNumber == completions + 1, "the finish was not counted once")
    expect_error("FinishTournament: Game event 'event_tournament' has")
    tournament:FinishTournament(nil, nil)
    wait(1)
    assert(tournament.CompletionNumber == completions + 1, "a second finish pays nothing")

    -- The next tournament comes, its countdown no longer than it lasts.
    wait_until(function() return tournament.State == EventState.Active end, 30, "the next tournament")
    assert(tournament.CurTime.TotalSeconds <= DAY, "the next tournament outlasts a day")
end

return tournament_clock_moves
