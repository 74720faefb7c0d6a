-- services
-- Seeded throws on the dice board: each lands on the total that the board drew, the token walks exactly that total, and
-- no replay misses its recorded face. `playtest tests/play/dice_throws.lua 1000 --services --seed N` is the long form.
local EventState = import("OrvelEngine.GameEvents.EventState")
local chests = require("chests")
local game = require("game")

local THROWS = tonumber(args[1]) or 50
local TILES = 28

local function close_windows()
    while game.window() do
        key("back")
        wait(1)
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
wait(1)
tap("WinBoardGameJoin/Ok")
wait_until(function() return event.State == EventState.Started end, 20, "the join")
close_windows()
event:AddTickets(THROWS * event.RollPrice)

local function open_board()
    event:OnMainButtonClickAction()
    game.wait_for_scene("event_boardgame_ms")
    wait(1)
    close_windows()
    return find("event_boardgame_ms"):GetComponent("Game.GameEvents.BoardGame.BoardGameMainScreen")
end

local screen = open_board()
local dice = find("event_boardgame_ms/DiceView"):GetComponent("Game.GameEvents.BoardGame.Dice")
local seen = {}
for throw = 1, THROWS do
    local from, backwards = screen.TokenPos, screen.FlagMoveBack
    screen:Roll()
    assert(screen.Moving, "throw " .. throw .. " did not start")
    wait_until(function() return not screen.Moving end, 60, "the end of throw " .. throw)
    local total = dice:GetValue()
    local walked = backwards and (from - screen.TokenPos) % TILES or (screen.TokenPos - from) % TILES
    assert(total >= 2 and total <= 12, ("throw %d: a total of two dice: %d"):format(throw, total))
    assert(walked == total % TILES, ("throw %d walked %d for a total of %d"):format(throw, walked, total))
    assert(log_count(": Roll: ") == 0, ("throw %d missed its recorded face"):format(throw))
    seen[total] = (seen[total] or 0) + 1
    -- A box of cards, a bonus's popup or the strip's climb may follow a move.
    wait(1)
    if game.scene() ~= "event_boardgame_ms" then
        wait_until(function() return game.scene() == chests.SCENE end, 10, "the box of cards")
        chests.claim_all()
        game.wait_for_scene("event_boardgame_ms")
        wait(0.5)
    end
    close_windows()
    if game.scene() ~= "event_boardgame_ms" then
        screen = open_board()
        dice = find("event_boardgame_ms/DiceView"):GetComponent("Game.GameEvents.BoardGame.Dice")
    end
end

local counts = {}
for total = 2, 12 do
    counts[#counts + 1] = ("%d:%d"):format(total, seen[total] or 0)
end
-- Drawn totals, not one replay over and over: a long run meets every one.
if THROWS >= 500 then
    for total = 2, 12 do
        assert(seen[total], "no throw of " .. total)
    end
end
print(("%d throws walked their totals (%s)"):format(THROWS, table.concat(counts, " ")))
