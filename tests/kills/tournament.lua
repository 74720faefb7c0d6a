-- The player of tests/kills/tournament_run, against the local services.
--
--   join SIGNAL      gathers the merge tournament's points to its threshold, writes them to SIGNAL and joins, then
--                    plays on until it is killed
--   throw SIGNAL     joins the board game, opens the board, writes the tickets and the token's tile to SIGNAL and
--                    throws, then plays on until it is killed
--   finish SIGNAL    joins the merge tournament, writes the queued boxes and the finishes to SIGNAL and lets the
--                    service's and the game's clocks pass its end, then plays on through the finish until it is killed
--   board_finish SIGNAL
--                    on a board game whose bots stand still, joins, throws once to lead the match, writes the gold,
--                    the diamonds and the finishes to SIGNAL and lets the clocks pass its end, then plays on through
--                    the finish until it is killed
--   check ROLE SIGNAL
--                    starts on the same data folder and service store, lets the game complete what was in flight and
--                    expects the save whole: the join's points sent once or still waiting, a throw paid with its
--                    move or not at all, a finish that queued its prize box or paid the first place's gold and
--                    diamonds once; it prints what the service should hold
package.path = package.path .. ";" .. package.path:match("^[^?]*") .. "../play/lib/?.lua"

local CurrencyType = import("Game.CurrencyType")
local EventState = import("OrvelEngine.GameEvents.EventState")
local chests = require("chests")
local saves = require("saves")
local game = require("game")

local TILES = 28
--- The points of the merge after a join's check, above the least score that the match takes.
local MORE = 20
local role, file = args[1], args[#args]

local function event(name)
    return game.event(name) or error("no " .. name)
end

--- The boxes that wait to be opened with the tournament's prize: its waypoints' boxes have a source of their own.
local function prize_boxes()
    return saves.query([[SELECT COUNT(*) FROM g_values, JSON_EACH(g_values.value) AS box
        WHERE g_values.name = 'lootboxes_data' AND JSON_EXTRACT(box.value, '$.source') = 'event_tournament']])
end

local function close_windows()
    while game.window() do
        key("back")
        wait(0.5)
    end
end

local function play_on()
    while true do
        close_windows()
        wait(0.05)
    end
end

local function start(level)
    game.start()
    game.wait_for_scene("main_screen")
    if role == "check" then
        saves.expect_intact("")
    end
    close_windows()
    local player = game.service("Game.IPlayerGame")
    if player.Level < level then
        player.Level = level
    end
end

--- Joins a tournament that is offered, with exactly its threshold of points.
local function join(info, window)
    wait_until(function() return info.State == EventState.Active end, 20, info.Name .. " offered")
    close_windows()
    local runtime = info.GameEventTournament
    local points = runtime.MinScoreToJoin
    runtime:PostScore(points, function() end)
    wait(0.5)
    return points, function()
        runtime:OpenJoinWindow()
        find(window)
        wait(0.5)
        tap(window .. "/Ok")
    end
end

local function joined(info)
    wait_until(function() return info.State == EventState.Started end, 20, info.Name .. " joined")
    close_windows()
end

local function open_board(info)
    info:OnMainButtonClickAction()
    game.wait_for_scene("event_boardgame_ms")
    wait(1)
    close_windows()
    return find("event_boardgame_ms"):GetComponent("Game.GameEvents.BoardGame.BoardGameMainScreen")
end

--- The first place of the board game: what its prize link gives.
local FIRST_PLACE = { Gold = 500, Diamonds = 25 }

local function balance(currency)
    return game.service("Game.IPlayerGame"):GetCurrencyValue(CurrencyType[currency])
end

--- Lets the service's and the game's clocks pass the end of the tournament of `info`; gives that end.
local function pass_end(info)
    local ends = services_time() + info.CurTime.TotalSeconds
    services_move_clock(info.CurTime.TotalSeconds + 60)
    skip_time(info.CurTime.TotalSeconds + 60)
    return math.ceil(ends)
end

--- Completes the finish that a kill may have cut short: the clocks past `ends`, then the finish window closed
--- until the event counts one more completion than `completions`. Gives the prize boxes queued as it completed.
local function complete_finish(name, level, completions, ends)
    -- The service's clock and the game's may both stand before the end after a kill.
    if services_time() < ends + 60 then
        services_move_clock(ends + 60 - services_time())
    end
    start(level)
    local info = event(name)
    if info.CompletionNumber == completions and info.State == EventState.Started then
        skip_time(math.max(info.CurTime.TotalSeconds, 0) + 60)
    end
    -- The box's opening that follows the finish takes its box out of the queue, so the queue is read in the frame
    -- that the completion comes.
    local boxes
    local stop = after_each_frame(function()
        if not boxes and info.CompletionNumber > completions then
            boxes = prize_boxes()
        end
    end)
    for _ = 1, 60 do
        if info.CompletionNumber > completions then
            break
        end
        close_windows()
        -- A waypoint's box paid before the kill opens over the main screen at the start, and the finish waits for
        -- the main screen behind it, as the player claims it.
        if game.scene() == chests.SCENE then
            chests.claim_all()
        end
        wait(0.5)
    end
    close_windows()
    wait(2)
    stop()
    assert(info.CompletionNumber == completions + 1, "finishes: " .. info.CompletionNumber - completions)
    return boxes
end

--- Writes `text` to the signal file, then waits for the killer's go: it reads the service's store first, before
--- the move in flight can reach it.
local function signal(text)
    saves.signal(file, text)
    -- By the machine's clock: the killer reads the store while other programs may hold it, and frames run fast.
    local deadline = hardware_seconds() + 60
    while true do
        local go = io.open(file .. ".go")
        if go then
            go:close()
            -- The flow in flight starts here, for a killer that ends it at one of its writes.
            count_writes()
            return
        end
        assert(hardware_seconds() < deadline, "timed out waiting for the killer's go")
        wait_frames(1)
    end
end

--- Gives the score sender time to reach the service: the local one answers within a frame or two.
local function sent()
    wait(4)
end

if role == "join" then
    start(4)
    local info = event("event_tournament")
    local points, enter = join(info, "WinTournamentJoin")
    signal(tostring(points))
    enter()
    play_on()
elseif role == "throw" then
    start(6)
    local info = event("event_boardgame")
    local _, enter = join(info, "WinBoardGameJoin")
    enter()
    joined(info)
    local screen = open_board(info)
    sent()
    signal(("%d %d"):format(info.Tickets, screen.TokenPos))
    screen:Roll()
    play_on()
elseif role == "finish" then
    -- A tournament of its own whose bots stand still, so that the player's points take a prize at any hour.
    services_switch("tournament,do=test,event=event_tournament,pace=0")
    start(4)
    local info = event("event_tournament")
    local _, enter = join(info, "WinTournamentJoin")
    enter()
    joined(info)
    sent()
    local ends = services_time() + info.CurTime.TotalSeconds
    signal(("%d %d %d"):format(prize_boxes(), info.CompletionNumber, math.ceil(ends)))
    pass_end(info)
    play_on()
elseif role == "board_finish" then
    services_switch("tournament,do=test,event=event_boardgame,pace=0")
    start(6)
    local info = event("event_boardgame")
    local _, enter = join(info, "WinBoardGameJoin")
    enter()
    joined(info)
    local screen = open_board(info)
    screen:Roll()
    wait_until(function() return not screen.Moving end, 30, "the move's end")
    wait(1)
    if game.scene() == chests.SCENE then
        chests.claim_all()
    end
    game.service("OrvelEngine.IScenesManager"):SwitchScene("main_screen")
    game.wait_for_scene("main_screen")
    close_windows()
    sent()
    local ends = services_time() + info.CurTime.TotalSeconds
    signal(("%d %d %d %d"):format(balance("Gold"), balance("Diamonds"), info.CompletionNumber,
        math.ceil(ends)))
    pass_end(info)
    play_on()
elseif role == "check" then
    -- What the check waits for goes out to the service in real time, which a fast build's frames would outrun.
    real_time()
    local was = saves.read(file)
    if args[2] == "join" then
        local points = tonumber(was)
        start(4)
        local info = event("event_tournament")
        wait(2)
        -- A join cut short leaves the points waiting, and the player joins again.
        if info.State == EventState.Active then
            info.GameEventTournament:OpenJoinWindow()
            find("WinTournamentJoin")
            wait(0.5)
            tap("WinTournamentJoin/Ok")
        end
        joined(info)
        -- The player's next merge: it goes out with whatever the match still holds to send.
        info.GameEventTournament:PostScore(MORE, function() end)
        sent()
        local counted = info.GameEventTournament:GetComplededActivitiesCount()
        assert(counted == points + MORE,
            ("%d points counted after %d gathered and %d more"):format(counted, points, MORE))
        print(("the join sent once: event_tournament %d"):format(points))
    elseif args[2] == "throw" then
        local tickets, pos = was:match("(%d+) (%d+)")
        tickets, pos = tonumber(tickets), tonumber(pos)
        start(6)
        local info = event("event_boardgame")
        joined(info)
        local screen = open_board(info)
        -- A throw paid before the kill is walked to its end at once.
        wait_until(function() return not screen.Moving end, 30, "the paid throw's end")
        local walked = (screen.TokenPos - pos) % TILES
        if info.Tickets == tickets then
            assert(walked == 0, ("the token walked %d for a throw not paid"):format(walked))
        else
            assert(info.Tickets == tickets - info.RollPrice, ("%d tickets after %d"):format(info.Tickets, tickets))
            assert(walked >= 2 and walked <= 12, ("a paid throw walked %d"):format(walked))
        end
        sent()
        print(("the throw paid once: walked %d, tickets %d after %d"):format(walked, info.Tickets, tickets))
    elseif args[2] == "board_finish" then
        local gold, diamonds, completions, ends = was:match("(%d+) (%d+) (%d+) (%d+)")
        gold, diamonds = tonumber(gold), tonumber(diamonds)
        complete_finish("event_boardgame", 6, tonumber(completions), tonumber(ends))
        local won = { Gold = balance("Gold") - gold, Diamonds = balance("Diamonds") - diamonds }
        for currency, prize in pairs(FIRST_PLACE) do
            assert(won[currency] == prize, ("%d %s paid for a first place's %d"):format(won[currency], currency, prize))
        end
        print(("the finish paid once: %d gold, %d diamonds"):format(won.Gold, won.Diamonds))
    else
        local queued, completions, ends = was:match("(%d+) (%d+) (%d+)")
        queued, completions, ends = tonumber(queued), tonumber(completions), tonumber(ends)
        local boxes = complete_finish("event_tournament", 4, completions, ends)
        assert(boxes == queued + 1, ("%d prize boxes queued after %d before the finish"):format(boxes, queued))
        print("the finish paid once")
    end
else
    error("unknown role " .. tostring(role))
end
