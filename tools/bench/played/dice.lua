-- What a throw on the dice board and the token's walk cost a frame beyond a resting frame of the board, with nothing
-- drawn, over twenty throws against the local services, and what the allocator holds more after them than after the
-- first. `args[1]` is the folder of the playtests.
package.path = args[1] .. "/lib/?.lua"
local dice_board, game = require("dice_board"), require("game")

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

local event = dice_board.join(THROWS * 2)
local function open_board()
    return dice_board.open(event)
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
    dice_board.after_move()
    if game.scene() ~= dice_board.SCENE then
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
