-- services
-- Seeded throws on the dice board: each lands on the total that the board drew, the token walks exactly that total, and
-- no replay misses its recorded face. `playtest tests/play/dice_throws.lua 1000 --services --seed N` is the long form.
local dice_board = require("dice_board")
local game = require("game")

local THROWS = tonumber(args[1]) or 50
local TILES = dice_board.TILES

local event = dice_board.join(THROWS)
local function open_board()
    return dice_board.open(event)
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
    dice_board.after_move()
    if game.scene() ~= dice_board.SCENE then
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
