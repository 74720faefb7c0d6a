-- What a throw on the dice board and the token's walk cost a frame beyond a resting frame of the board, with nothing
-- drawn, over twenty throws against the local services, and what the allocator holds more after them than after the
-- first. `args[1]` is the folder of the playtests.
package.path = args[1] .. "/lib/?.lua"
local EventState = import("OrvelEngine.GameEvents.EventState")
local chests, game = require("chests"), require("game")

local THROWS = 20

local function percentile(values, share)
    table.sort(values)
    return values[math.max(1, math.ceil(#values * share))] or 0
end

local function report(name, value)
    io.write(("dice.%s %.3f\n"):format(name, value))
end

--- The milliseconds of each frame that `action` runs, with nothing drawn.
local function frames_of(action)
    local times, start = {}, hardware_seconds()
    after_each_frame(function()
        local now = hardware_seconds()
        times[#times + 1], start = (now - start) * 1000, now
    end)
    action()
    after_each_frame(function() end)
    return times
end

local function close_windows()
    while game.window() do
        key("back")
        wait(0.5)
    end
end

local function info()
    for _, registered in ipairs(game.service("Game.GameEvents.IGameEventsManager").RegisteredGameEvents) do
        if registered.Name == "event_boardgame" then
            return registered
        end
    end
    error("no board game")
end

game.start()
game.wait_for_scene("main_screen")
close_windows()
local event = info()
game.service("Game.IPlayerGame").Level = 6
wait_until(function() return event.State == EventState.Active end, 20, "the board game at level 6")
close_windows()
local runtime = event.GameEventTournament
runtime:PostScore(runtime.MinScoreToJoin, function() end)
wait(1)
runtime:OpenJoinWindow()
find("WinBoardGameJoin")
wait(0.5)
tap("WinBoardGameJoin/Ok")
wait_until(function() return event.State == EventState.Started end, 20, "the join")
close_windows()
event:AddTickets(THROWS * 2 * event.RollPrice)

local function open_board()
    event:OnMainButtonClickAction()
    game.wait_for_scene("event_boardgame_ms")
    wait(1)
    close_windows()
    return find("event_boardgame_ms"):GetComponent("Game.GameEvents.BoardGame.BoardGameMainScreen")
end

local screen = open_board()
wait(1)
local resting = frames_of(function() wait(2) end)
local throwing, after_first = {}, nil
for throw = 1, THROWS do
    local frames = frames_of(function()
        screen:Roll()
        wait_until(function() return not screen.Moving end, 60, "the end of the throw")
    end)
    if throw == 1 then
        after_first = memory_in_use().malloc_in_use
    else
        for _, milliseconds in ipairs(frames) do
            throwing[#throwing + 1] = milliseconds
        end
    end
    -- A box of cards takes its claims only once its scene has settled.
    wait(1)
    if game.scene() ~= "event_boardgame_ms" then
        wait_until(function() return game.scene() == chests.SCENE end, 10, "the box of cards")
        chests.claim_all()
        game.wait_for_scene("event_boardgame_ms")
    end
    close_windows()
    if game.scene() ~= "event_boardgame_ms" then
        screen = open_board()
    end
end

local rest = percentile({ table.unpack(resting) }, 0.5)
local own = {}
for index, milliseconds in ipairs(throwing) do
    own[index] = math.max(0, milliseconds - rest)
end
report("resting_frame_p99_ms", percentile(resting, 0.99))
report("throw_frame_p99_ms", percentile(throwing, 0.99))
report("throw_own_work_p99_ms", percentile(own, 0.99))
report("malloc_growth_after_first_throw_kb", (memory_in_use().malloc_in_use - after_first) / 1024)
