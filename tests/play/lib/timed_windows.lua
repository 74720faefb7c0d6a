-- The windows of the timed events as a player meets them against the local services, each checked for texts that do
-- not fit, run off the screen or show a key: the golden pass's intro, track, purchase, help and finished windows, the
-- merge tournament's join window below and at its threshold, its score window with the leaderboard, with a failed
-- leaderboard and in finish mode, the board game's join and finished windows, and the stars leaderboard with its rows,
-- a failure and a request that does not answer. The player's name is as long as its field takes.
-- `timed_windows.run(shots, prefix)` keeps a screenshot of each window in the folder `shots`, when given.
local EventState = import("OrvelEngine.GameEvents.EventState")
local Reward = import("Game.Types.Reward")
local game = require("game")
local texts = require("texts")
local wallet = require("wallet")

local timed_windows = {}

function timed_windows.run(shots, prefix)
    local shot = texts.shooter(shots, prefix)

    game.start()
    game.wait_for_scene("main_screen")
    local windows = game.service("OrvelEngine.Windows.IWindowsManager")
    local function opens(name, ...)
        local arguments = table.pack(...)
        return function() windows:OpenWindow(name, table.unpack(arguments, 1, arguments.n)) end
    end
    --- Shows the window `name` as `open` opens it; `label` tells apart two pictures of one window.
    local function show(name, open, label)
        game.show_window(name, open)
        shot(label or name)
    end

    local player = game.service("Game.IPlayerGame")
    player.Name = "Wilhelmina Brown"
    player.Level = 6

    -- The golden pass: the track with an item reached and the next one filling.
    local pass = game.event("event_golden_pass")
    wait_until(function() return pass.State == EventState.Active end, 20, "the pass offered")
    show("WinGoldenPassIntro", opens("WinGoldenPassIntro", pass))
    tap("WinGoldenPassIntro/Ok")
    wait_until(function() return pass.State == EventState.Started end, 10, "the pass started")
    pass:AddKeys(10)
    game.show_window("WinGoldenPass", opens("WinGoldenPass", pass))
    wait_until(function() return pass.HandledItemIndex == pass.CurItemIndex end, 10, "the track's animation")
    wait(0.5)
    shot("WinGoldenPass")
    show("WinGoldenPassPurchase", opens("WinGoldenPassPurchase", pass))
    show("WinGoldenPassHelp", opens("WinGoldenPassHelp"))
    show("WinGoldenPassFinished", opens("WinGoldenPassFinished", pass))

    -- The merge tournament: below the threshold, at it, joined, with a failed leaderboard and finished.
    local tournament = game.event("event_tournament")
    wait_until(function() return tournament.State == EventState.Active end, 20, "the tournament offered")
    local runtime = tournament.GameEventTournament
    game.show_window("WinTournamentJoin", function() runtime:OpenJoinWindow() end)
    shot("WinTournamentJoin_below")
    runtime:PostScore(runtime.MinScoreToJoin, function() end)
    wait(0.5)
    game.show_window("WinTournamentJoin", function() runtime:OpenJoinWindow() end)
    shot("WinTournamentJoin")
    tap("WinTournamentJoin/Ok")
    wait_until(function() return tournament.State == EventState.Started end, 20, "the join")
    -- Points that pass no gift box, whose reaching would close the window to open the box.
    runtime:PostScore(4, function() end)
    wait(2)
    runtime:SetHandledActivitiesCount(runtime:GetComplededActivitiesCount())
    local score = function()
        windows:OpenWindow("WinTournamentScore", tournament, runtime.currencyIconName, runtime.MinItemLevelToScore)
    end
    game.show_window("WinTournamentScore", score)
    wait(3)
    shot("WinTournamentScore")
    -- A row filled after a frame's layout, as a leaderboard that answers late fills the rows that the list scrolls to,
    -- is read as the next frame lays it out and shows it.
    local score_text = find("WinTournamentScore/Row/Points/Score"):GetComponent("Text")
    local shown_score = score_text.text
    score_text.text = shown_score .. "000"
    texts.check("WinTournamentScore_refilled")
    score_text.text = shown_score
    services_switch("error,status=503,path=/v1/matches,method=GET,count=20")
    allow_error("GameOnApi: ")
    game.show_window("WinTournamentScore", score)
    wait(3)
    shot("WinTournamentScore_error")
    services_clear()
    game.show_window("WinTournamentScore", opens("WinTournamentScore", tournament, runtime.currencyIconName,
        runtime.MinItemLevelToScore, 12))
    wait(2)
    shot("WinTournamentScore_finished")

    -- The board game: its join window below the threshold and its finished window with a prize.
    local board = game.event("event_boardgame")
    wait_until(function() return board.State == EventState.Active end, 20, "the board game offered")
    game.show_window("WinBoardGameJoin", function() board.GameEventTournament:OpenJoinWindow() end)
    shot("WinBoardGameJoin")
    show("WinBoardGameFinished", opens("WinBoardGameFinished", 1234, Reward({ gold = 1500, diamonds = 250 }, "test")))
    show("WinBoardGameFinished", opens("WinBoardGameFinished", 0), "WinBoardGameFinished_none")

    -- The stars leaderboard: its rows, a failure with the retry button, and a fetch that does not answer.
    wallet.set("Stars", 40)
    -- The windows that the events queued for the main screen come first; a tip of the story may cover its button.
    local function open_leaderboard()
        game.close_windows()
        windows:OpenWindow("WinStarsLeaderboard")
    end
    local function leaderboard()
        local node = try_find("WinStarsLeaderboard")
        return node and node:GetComponent("WinStarsLeaderboard")
    end
    game.show_window("WinStarsLeaderboard", open_leaderboard)
    wait_until(function()
        local window = leaderboard()
        return window and window.ShownRows and #window.ShownRows > 0
    end, 30, "the stars rows")
    wait(1)
    shot("WinStarsLeaderboard")
    windows:DestroyAllWindows()
    wait(0.5)
    allow_error("AuthService: unavailable")
    services_switch("error,status=503,path=/prod/leaderboard,method=GET,count=1")
    open_leaderboard()
    find("WinStarsLeaderboard/Retry")
    wait(1)
    shot("WinStarsLeaderboard_error")
    windows:DestroyAllWindows()
    wait(0.5)
    services_switch("stall,seconds=20,path=/prod/leaderboard,method=GET,count=1")
    open_leaderboard()
    wait(3)
    shot("WinStarsLeaderboard_waiting")
    windows:DestroyAllWindows()
    services_clear()
end

return timed_windows
