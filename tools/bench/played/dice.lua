-- What a throw on the dice board and the token's walk cost a frame beyond a resting frame of the board, with nothing
-- drawn, over twenty throws against the local services, and what the allocator holds more after them than after the
-- first; then the draw calls of the whole board and of the frames of two more throws, drawn as a window draws them.
-- `args[1]` is the folder of the playtests.
package.path = args[1] .. "/lib/?.lua"
local dice_board, game = require("dice_board"), require("game")

local THROWS = 20
local DRAWN_THROWS = 2

local frame_times = require("frame_times")
local frames_of = frame_times.of

local event = dice_board.join((THROWS + DRAWN_THROWS) * 2)
local function open_board()
    return dice_board.open(event)
end

local screen = open_board()
wait(1)
local resting = frames_of(function() wait(2) end)
local throwing, after_first = {}, nil
local function next_throw()
    dice_board.after_move()
    if game.scene() ~= dice_board.SCENE then
        screen = open_board()
    end
end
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
    next_throw()
end
local malloc_growth = memory_in_use().malloc_in_use - after_first

local whole = draw()
local most = 0
for _ = 1, DRAWN_THROWS do
    after_each_frame(function() most = math.max(most, draw()) end)
    screen:Roll()
    wait_until(function() return not screen.Moving end, 60, "the end of the throw")
    after_each_frame(function() end)
    next_throw()
end

frame_times.report_own_work("dice", "throw", resting, throwing)
frame_times.report("dice", "malloc_growth_after_first_throw_kb", malloc_growth / 1024)
frame_times.report("dice", "board_draw_calls", whole)
frame_times.report("dice", "throw_draw_calls_max", most)
