-- What a throw on the dice board and the token's walk cost a frame beyond a resting frame of the board, with nothing
-- drawn, over twenty throws against the local services; then, over ten more throws whose frames are not timed, the
-- heap blocks that the game's thread takes in each frame from the throw until its last popup has gone, and what the
-- allocator holds more then than before the throw, over those throws that leave the player on the board (a box of
-- cards loads a scene of its own); then the draw calls of each frame of ten more throws and their walks: of five as a
-- window draws them, repainting only what changed, and of five with each picture drawn whole. `args[1]` is the folder
-- of the playtests.
package.path = args[1] .. "/lib/?.lua"
local dice_board, game = require("dice_board"), require("game")

local THROWS = 20
local HELD_THROWS = 10
local DRAWN_THROWS = 10
local POPUP_SECONDS = 1.5

local frame_times = require("frame_times")
local frames_of = frame_times.of

local event = dice_board.join((THROWS + HELD_THROWS + DRAWN_THROWS) * 2)
local function open_board()
    return dice_board.open(event)
end

local screen = open_board()
wait(1)
local resting = frames_of(function() wait(2) end)
local throwing = {}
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
    if throw > 1 then
        for _, milliseconds in ipairs(frames) do
            throwing[#throwing + 1] = milliseconds
        end
    end
    next_throw()
end

--- What the allocator holds, without the garbage of this script's own Lua state.
local function held()
    collectgarbage("collect")
    return memory_in_use().malloc_in_use
end
local growth, kept_throws = 0, 0
local held_before = held()
local allocations = { frames = 0, allocating = 0, most = 0, total = 0 }
for _ = 1, HELD_THROWS do
    local before = held()
    local counts = {}
    local stop = after_each_frame(function() counts[#counts + 1] = frame_allocations() end)
    screen:Roll()
    wait_until(function() return not screen.Moving end, 60, "the end of the throw")
    -- The last step's popup lives a second.
    wait(POPUP_SECONDS)
    stop()
    if game.scene() == dice_board.SCENE then
        growth, kept_throws = growth + held() - before, kept_throws + 1
        for _, count in ipairs(counts) do
            allocations.frames = allocations.frames + 1
            allocations.allocating = allocations.allocating + (count > 0 and 1 or 0)
            allocations.most = math.max(allocations.most, count)
            allocations.total = allocations.total + count
        end
    end
    next_throw()
end
local held_after = held()

local most = { [false] = 0, [true] = 0 }
for throw = 1, DRAWN_THROWS do
    local whole = throw > DRAWN_THROWS / 2
    local stop = after_each_frame(function()
        if game.scene() == dice_board.SCENE then
            most[whole] = math.max(most[whole], draw(whole))
        end
    end)
    screen:Roll()
    wait_until(function() return not screen.Moving end, 60, "the end of the throw")
    stop()
    next_throw()
end

frame_times.report_own_work("dice", "throw", resting, throwing)
frame_times.report("dice", "malloc_growth_of_later_throws_kb", growth / 1024)
frame_times.report("dice", "later_throws_on_the_board", kept_throws)
frame_times.report("dice", "later_throw_frames", allocations.frames)
frame_times.report("dice", "later_throw_allocating_frames", allocations.allocating)
frame_times.report("dice", "later_throw_frame_allocations_max", allocations.most)
frame_times.report("dice", "later_throw_allocations", allocations.total)
frame_times.report("dice", "malloc_in_use_before_later_throws_kb", held_before / 1024)
frame_times.report("dice", "malloc_in_use_after_later_throws_kb", held_after / 1024)
frame_times.report("dice", "throw_draw_calls_max", most[false])
frame_times.report("dice", "throw_whole_picture_draw_calls_max", most[true])
