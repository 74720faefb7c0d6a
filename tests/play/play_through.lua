-- services
-- published
-- A new player plays the whole game against the local services, from an empty data folder: the content update of the
-- first start, the consent, the intro, the story and the tutorial, every level with its areas, their restorations'
-- videos, chests and collections, and the shed. On the way each feature is met as it opens: the gift of a link, the
-- shop through the test store, the first special offer, the golden pass with its golden track, the three merge events
-- and their boards, the fortune wheel, the merge tournament from its join to its finish, and the dice board.
-- Prints what each level and each stage took.
local AssetBundlesManager = import("OrvelEngine.ResourceSystem.AssetBundlesManager")
local Clock = import("Platform.Clock")
local Deeplink = import("Game.Marketing.Deeplink")
local EventState = import("OrvelEngine.GameEvents.EventState")
local Time = import("Platform.Time")
local autoplay, board, chests = require("autoplay"), require("board"), require("chests")
local dice_board, event_board = require("dice_board"), require("event_board")
local game, home, story = require("game"), require("home"), require("story")
local merge_events, wallet = require("merge_events"), require("wallet")

-- Requiring the event's board points the bot at it; the main board comes first.
event_board.point_board(false)

local OPENING_LEVELS = 5
local MAX_WAIT_SECONDS = { energy = 3 * 3600, emitter = 5 * 60 }
local UPDATED_VERSION = "1.1.0.1"
local INTRO_SECONDS = 11
--- Each area plays its restoration once its levels are done.
local AREAS_FINISHED = #select(2, require("content").load_script("merge_game/_areas.lua")).Areas

local levels = require("content").load_script("merge_game/levels.lua")

autoplay.watches_videos = true

-- Clock skips, the bot's and the stages' alike, are added up for the stages' lines.
local skipped = 0
local skip = skip_time
rawset(_G, "skip_time", function(seconds)
    skipped = skipped + seconds
    skip(seconds)
end)

--- Seconds of play in each scene and under each window, and the restorations of finished areas watched.
local seconds_in, restorations, last_window = {}, 0, nil
after_each_frame(function()
    local scene, window = game.scene(), game.window() and game.window().Name
    seconds_in[scene] = (seconds_in[scene] or 0) + 1 / 60
    if window then
        seconds_in[window] = (seconds_in[window] or 0) + 1 / 60
    end
    restorations = restorations + (window == "WinAreaRestored" and last_window ~= window and 1 or 0)
    last_window = window
end)

local function player()
    return game.service("Game.IPlayerGame")
end

--- Plays until the main screen is in front with no window over it. The screen may still open one at once.
local function come_home()
    autoplay.play_until(function() return autoplay.is_at("main_screen") end)
    wait(1)
end

--- Closes what the main screen opened on arrival, as a player does, until it has stood free for two seconds; a chest
--- that comes is opened.
local function clear_home()
    local quiet, moves = 0, 0
    while quiet < 8 do
        if autoplay.is_at("main_screen") then
            quiet = quiet + 1
            wait(0.25)
        else
            quiet, moves = 0, moves + 1
            assert(moves < 200, "the main screen never came free")
            select(2, autoplay.next_move())()
        end
    end
end

--- Waits for a window to take taps.
local function front(name)
    wait_until(function()
        local window = game.window()
        return window and window.Name == name and window.Interactive
    end, 15, name .. " to open")
    wait(0.3)
end

local function buy_at_the_sheet()
    tap(find("TestStoreSheet/Buy"))
end

local function diamonds_paid(before, amount, what)
    wait_until(function() return wallet.get("Diamonds") >= before + amount end, 15, what .. " to pay")
    wait(2)
    wallet.expect("Diamonds", before + amount)
end

-- The stages met on the main screen, each once from the level given on.

local function gift_by_link()
    local diamonds = wallet.get("Diamonds")
    pause()
    -- Sent by a friend just now, on the player's clock.
    open_link("mg://" .. Deeplink.Sign(("gift?dt=%s&diamonds=3"):format(os.date("!%Y%m%d%H%M%S",
        Clock.UtcNow:ToUnixSeconds()))))
    resume()
    front("WinDeeplinkReward")
    tap("WinDeeplinkReward/Ok")
    diamonds_paid(diamonds, 3, "the gift")
end

local function shop()
    local diamonds = wallet.get("Diamonds")
    tap("Hud/DiamondsCounter/Plus")
    front("WinBank")
    -- The store is asked, the panels come a frame later and fade in.
    wait(1.5)
    tap(find("WinBank/Scroll/Content/DiamondsPanel/Packs/Pack1/Buy"))
    buy_at_the_sheet()
    diamonds_paid(diamonds, 80, "the pack")
    if try_find("WinBank") then
        tap("WinBank/CloseButton")
    end
end

local function special_offer()
    front("WinOffer1")
    local diamonds = wallet.get("Diamonds")
    tap("WinOffer1/Ok")
    buy_at_the_sheet()
    diamonds_paid(diamonds, 500, "the offer")
end

local function pass()
    return game.event("event_golden_pass")
end

local function golden_pass()
    home.start_pass()
    assert(pass().State == EventState.Started, "the pass did not start")
end

--- Claims on the track whatever is reached and still there to claim, on both tracks; a chest opens in its close-up
--- and the track comes back after it.
local function claim_on_track()
    local claims = 0
    for item = 0, pass().CurItemIndex - 1 do
        for track, paid in ipairs({ false, true }) do
            if (not paid or pass().Paid) and pass().ItemsState[track][item + 1] ~= 1 then
                find("WinGoldenPass"):GetComponent("WinGoldenPass"):OnClaimItemClick(item, paid)
                wait(1.5)
                if game.scene() == chests.SCENE then
                    chests.claim_to_main()
                    front("WinGoldenPass")
                end
                assert(pass().ItemsState[track][item + 1] == 1, ("item %d of track %d unclaimed"):format(item, track))
                claims = claims + 1
            end
        end
    end
    return claims
end

local function golden_track()
    if pass().State ~= EventState.Started then
        return "the pass had run out"
    end
    local cap = player().EnergyHandler.EnergyCap
    tap("main_screen/GoldenPass")
    front("WinGoldenPass")
    wait_until(function() return pass().HandledItemIndex == pass().CurItemIndex end, 10, "the track to fill")
    local free = claim_on_track()
    tap("WinGoldenPass/Activate")
    front("WinGoldenPassPurchase")
    tap("WinGoldenPassPurchase/Ok")
    buy_at_the_sheet()
    wait_until(function() return pass().Paid end, 15, "the golden track")
    assert(player().EnergyHandler.EnergyCap == cap + pass().EnergyCapBonus, "the cap did not grow by the bonus")
    front("WinGoldenPass")
    local golden = claim_on_track()
    tap("WinGoldenPass/CloseButton")
    return ("%d keys, %d free and %d golden rewards claimed"):format(pass().Keys, free, golden)
end

--- A merge event: offered once the one before it has run out and the pause after it has passed, joined from its window,
--- its board played by the bot until the first stage is reached, and its time run out, which pays what was reached and
--- not paid.
local function merge_event(name)
    return function()
        local info = merge_events.info(name)
        for _ = 1, 3 do
            if merge_events.current() or merge_events.poll() then
                break
            end
            -- The player waits for the next event as for energy.
            skip_time(merge_events.CADENCE)
            wait(1)
            clear_home()
        end
        if merge_events.current() ~= info then
            return false
        end
        if info.State == EventState.Active then
            merge_events.join(info)
        else
            info:OnMainButtonClickAction()
        end
        game.wait_for_scene(name .. "_ms")
        game.close_windows()
        tap(name .. "_ms/Play")
        event_board.point_board(name)
        game.wait_for_scene(board.SCENE)
        board.settle()
        local moves = autoplay.play_until(function()
            local at_rest = board.scene().AnimationsCount == 0 and not game.window()
            return info.XpPoints >= info.Points:StageSize(0) and at_rest
        end)
        event_board.expect_saved()
        local points = info.XpPoints
        autoplay.play_until(function() return game.scene() == "main_screen" end)
        event_board.point_board(false)
        clear_home()
        local queued = #chests.manager().Queued
        merge_events.time_out(info)
        clear_home()
        return ("%d moves on its board to %d points, %d chests queued at its end"):format(moves, points,
            #chests.manager().Queued - queued)
    end
end

--- A token comes every four hours; without one, the spin costs diamonds.
local function fortune_wheel()
    local tokens = wallet.get("Spins")
    tap("main_screen/FortuneWheel")
    front("WinFortuneWheel")
    -- The prize is saved with the spin's price, so the balance before the tap, less the price, is what it beats.
    local price = tokens > 0 and 0
        or tonumber(find("WinFortuneWheel/Spin/Caption"):GetComponent("Text").text:match("%d+"))
    local before = home.coins() - price
    tap("WinFortuneWheel/Spin")
    home.collect_spin(before)
    key("back")
    wait(1)
    return tokens > 0 and "a token's spin" or "a spin for diamonds"
end

local function tournament()
    return game.event("event_tournament")
end

--- The first number in a text of a window.
local function number_in(path)
    return tonumber(find(path):GetComponent("Text").text:match("%d+"))
end

--- Joins a tournament event through the window of its tile once the player's merges have gathered its points. Until
--- then it closes the window, and the stage waits for a later level.
local function join(info, tile, window)
    wait_until(function() return info.State == EventState.Active end, 30, info.Name .. " to be offered")
    tap("main_screen/" .. tile)
    front(window)
    local need, have = number_in(window .. "/Need"), number_in(window .. "/Have")
    if have < need then
        key("back")
        clear_home()
        return false
    end
    tap(window .. "/Ok")
    wait_until(function() return info.State == EventState.Started end, 20, info.Name .. "'s join")
    clear_home()
    return ("joined with %d points of %d"):format(have, need)
end

local function score_posts()
    local count = 0
    for _, request in ipairs(services_journal()) do
        count = count + (request.target:find("/score", 1, true) and request.status == 200 and 1 or 0)
    end
    return count
end

local function join_tournament()
    local posts = score_posts()
    local joined = join(tournament(), "EventTournament", "WinTournamentJoin")
    if joined then
        wait_until(function() return score_posts() > posts end, 20, "the gathered points sent")
    end
    return joined
end

--- The merge tournament's day ends on the service's clock: the finish shows the place, and pays its box once. The
--- player's points, every one of which went to the service, are those of the merges of a level or two, while the
--- service's bots climb over the whole day, so the place lies at the foot of the table.
local function finish_tournament()
    local info = tournament()
    local completions = info.CompletionNumber
    -- Other events may offer themselves on the way, and the finish waits for the main screen. The game's countdown
    -- follows the service's clock as it hears it, so it may still run a little after the first move of the clocks.
    local finish
    for _ = 1, 90 do
        finish = try_find("WinTournamentScore")
        if finish then
            break
        elseif not autoplay.is_at("main_screen") then
            select(2, autoplay.next_move())()
        elseif info.State == EventState.Started and info.CurTime.TotalSeconds > 0 then
            local left = info.CurTime.TotalSeconds + 60
            services_move_clock(left)
            skip_time(left)
            wait(1)
        else
            wait(1)
        end
    end
    assert(finish and finish:GetComponent("WinTournamentScore").FinishMode, "no finish window")
    local rank, points = info.GameEventTournament.winRank, info.GameEventTournament:GetComplededActivitiesCount()
    clear_home()
    assert(info.CompletionNumber == completions + 1, "finishes: " .. info.CompletionNumber - completions)
    return ("place %d with %d points"):format(rank, points)
end

local function dice()
    local info = dice_board.info()
    local joined = join(info, "EventBoardGame", "WinBoardGameJoin")
    if not joined then
        return false
    end
    local screen = dice_board.open(info)
    local throws = 0
    while info.Tickets >= info.RollPrice or screen.FlagFreeRoll do
        dice_board.throw(info, screen)
        throws = throws + 1
    end
    -- The board goes once the player is back on the main screen.
    local token = screen.TokenPos
    tap(dice_board.SCENE .. "/Back")
    game.wait_for_scene("main_screen")
    clear_home()
    return ("%s, %d throws, the token on tile %d"):format(joined, throws, token)
end

--- In the order the player meets them, from the level given on. A stage runs on the main screen, at the first arrival
--- there from that level on once the stage it comes `after` has run; one that gives false has found the player not
--- ready yet, and is tried again at the next arrival.
local STAGES = {
    { 2, "gift by link", gift_by_link },
    { 2, "shop", shop },
    { 4, "special offer", special_offer, on_arrival = true },
    { 4, "golden pass", golden_pass, on_arrival = true },
    { 4, "merge event 1", merge_event("event_merge1") },
    -- At 5 the shed's lesson holds the main screen until the shed is searched.
    { 6, "fortune wheel", fortune_wheel },
    { 6, "merge tournament join", join_tournament },
    { 6, "golden track", golden_track },
    { 7, "dice board", dice },
    { 8, "merge tournament finish", finish_tournament, after = "merge tournament join" },
    { 10, "merge event 2", merge_event("event_merge2"), after = "merge event 1" },
    { 14, "merge event 3", merge_event("event_merge3"), after = "merge event 2" },
}

local done = {}

--- Runs a stage and prints what it took: frames played, the clock skipped on the way, and the machine's time.
local function stage(name, run)
    local played, was_skipped, machine = Time.Now, skipped, hardware_seconds()
    local note = run()
    if note ~= false then
        done[name] = true
        print(("%-26s %6.0f s played, %6.1f h skipped, %5.1f s on this machine%s"):format(name, Time.Now - played,
            (skipped - was_skipped) / 3600, hardware_seconds() - machine, note and ", " .. note or ""))
    end
end

local function run_stages(level)
    local arrived = false
    for _, entry in ipairs(STAGES) do
        local at, name, run = table.unpack(entry)
        if not done[name] and at <= level and (not entry.after or done[entry.after]) then
            if not arrived then
                come_home()
                arrived = true
            end
            -- Only a stage that takes up what the main screen shows on arrival finds it as it came.
            if not entry.on_arrival then
                clear_home()
            end
            stage(name, run)
        end
    end
end

local function play_level(level)
    local started = Time.Now
    autoplay.seconds_waited = { energy = 0, emitter = 0 }
    local moves = autoplay.play_until(function() return board.player().Level > level end)
    -- What the last move set going, such as a bubble that expired meanwhile leaving the board, ends first.
    wait_until(function() return board.scene().AnimationsCount == 0 end, 10, "the board to rest")
    board.expect_saved()

    local waited = autoplay.seconds_waited
    print(("level %2d: %3d moves in %3.0f s, waited %3d min for energy and %3d s for emitters, %3d energy left"):format(
        level, moves, Time.Now - started, waited.energy // 60, waited.emitter, board.balance("Energy")))
    assert(level > OPENING_LEVELS or waited.energy + waited.emitter == 0, "the first levels need no waiting")
    assert(waited.energy <= MAX_WAIT_SECONDS.energy and waited.emitter <= MAX_WAIT_SECONDS.emitter, "it is a wall")
end

stage("first start", function()
    autoplay.play_until(function() return autoplay.is_at(board.SCENE) end)
    assert(AssetBundlesManager.ResourcesVersion == UPDATED_VERSION, AssetBundlesManager.ResourcesVersion)
    assert(log_count("Updates are installed successfully.") == 1, "the update was not installed once")
    assert((seconds_in.intro or 0) >= INTRO_SECONDS, "the intro was not watched")
    return ("update %s installed, the intro watched for %.0f s"):format(UPDATED_VERSION, seconds_in.intro)
end)
for level = 1, #levels do
    play_level(level)
    run_stages(level + 1)
end

-- After the finale, the play button only tells that there is no more.
stage("finale", function()
    autoplay.play_until(function() return try_find("Win1BtnDlg") end)
    board.expect_equal(game.scene(), "main_screen")
    board.expect_equal(#chests.manager().Queued, 0)
    assert(story.tutorial():IsCompleted("board_lessons"), "a lesson was never given")
    for _, entry in ipairs(STAGES) do
        assert(done[entry[2]], "the player never got to the stage " .. entry[2])
    end
    assert(restorations >= AREAS_FINISHED, "restorations watched: " .. restorations)
    local spent = { ("%d restorations watched"):format(restorations) }
    for _, place in ipairs({ "WinAreaRestored", "merge_game", "garden_shed", "event_merge1", "event_merge2",
        "event_merge3", dice_board.SCENE }) do
        spent[#spent + 1] = ("%s %.0f s"):format(place, seconds_in[place] or 0)
    end
    return table.concat(spent, ", ")
end)

-- All along, every analytics provider and every error and report sender was at work. The memory benchmark plays this
-- offline, where the senders have nowhere to send.
if services_base() then
    require("senders").expect_on()
end
