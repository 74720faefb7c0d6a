-- services: apart
-- The process's memory over a long random session, with two frames a second drawn. What it holds at a moment depends
-- on the screen it is on, so a leak shows in the least that it holds over ten minutes of play, sampled every 30 seconds
-- of play: over minutes 10 to 20 and over the last ten, the least proportional set and the least anonymous memory,
-- with what of the latter is textures, Lua, the rest of the heap and what the allocator holds free; and the most over
-- each of those ten minutes, and after minute 10. The local services that it plays against run in a process of their
-- own, so that what is counted is the game's process alone. `args[1]` is the folder of the playtests;
-- `args[2]`, the actions, 25,000 by default.
local folder = args[1]
package.path = folder .. "/lib/?.lua"

local FRAMES_BETWEEN_PICTURES = 30
local FRAMES_BETWEEN_SAMPLES = 1800
local SETTLED_FRAME = 10 * 60 * 60
local MIB = 1024 * 1024

--- The proportional set and anonymous memory in MiB, with what the game's own counts say.
local function sample()
    local rollup = assert(io.open("/proc/self/smaps_rollup"))
    local text = rollup:read("a")
    rollup:close()
    local function field(name)
        return tonumber(text:match("\n" .. name .. ":%s*(%d+)")) / 1024
    end
    local use = memory_in_use()
    return {
        pss = field("Pss"),
        anon = field("Anonymous"),
        textures = use.textures / MIB,
        lua = use.lua / MIB,
        heap = (use.malloc_in_use - use.textures - use.lua) / MIB,
        malloc_free = use.malloc_free / MIB,
    }
end
local PARTS = { "pss", "anon", "textures", "lua", "heap", "malloc_free" }

local frame = 0
local samples = {}
after_each_frame(function()
    frame = frame + 1
    if frame % FRAMES_BETWEEN_PICTURES == 0 then
        draw()
    end
    if frame % FRAMES_BETWEEN_SAMPLES == 0 and frame >= SETTLED_FRAME then
        local taken = sample()
        taken.frame = frame
        samples[#samples + 1] = taken
    end
end)

-- The random session reads its own arguments: its count of actions first.
rawset(args, 1, args[2] or "25000")
rawset(args, 2, nil)
dofile(folder .. "/monkey.lua")

local WINDOW_FRAMES = 10 * 60 * 60
assert(frame >= SETTLED_FRAME + 2 * WINDOW_FRAMES, "the session ended before its thirtieth minute")
--- The sample of the least anonymous memory between two frames: what it holds of textures, Lua, the rest of the heap
--- and the allocator's free memory are read from that one moment, so that they add up.
local function least(from, to)
    local found
    for _, taken in ipairs(samples) do
        if taken.frame >= from and taken.frame < to and (not found or taken.anon < found.anon) then
            found = taken
        end
    end
    assert(found, "no memory was sampled in a window of the session")
    local copy = {}
    for part, value in pairs(found) do
        copy[part] = value
    end
    return copy
end
local early, late = least(SETTLED_FRAME, SETTLED_FRAME + WINDOW_FRAMES), least(frame - WINDOW_FRAMES, frame + 1)
--- The least or, with `math.max` as `pick`, the most of a count between two frames, wherever it was seen: the least
--- proportional set need not fall in the sample of the least anonymous memory, and growth at the peaks shows in the
--- most though the floor stays.
local function over(pick, part, from, to)
    local found
    for _, taken in ipairs(samples) do
        if taken.frame >= from and taken.frame < to then
            found = found and pick(found, taken[part]) or taken[part]
        end
    end
    assert(found, "no memory was sampled in a window of the session")
    return found
end
local function lowest(part, from, to) return over(math.min, part, from, to) end
local function most(part, from, to) return over(math.max, part, from, to) end
early.pss = lowest("pss", SETTLED_FRAME, SETTLED_FRAME + WINDOW_FRAMES)
late.pss = lowest("pss", frame - WINDOW_FRAMES, frame + 1)
io.write(("drift.minutes %.0f\n"):format(frame / 3600))
io.write(("drift.most_after_minute_10.anon_mib %.1f\n"):format(most("anon", SETTLED_FRAME, frame + 1)))
for _, part in ipairs({ "pss", "anon" }) do
    local early_most = most(part, SETTLED_FRAME, SETTLED_FRAME + WINDOW_FRAMES)
    io.write(("drift.most_minutes_10_to_20.%s_mib %.1f\n"):format(part, early_most))
    io.write(("drift.most_last_10_minutes.%s_mib %.1f\n"):format(part, most(part, frame - WINDOW_FRAMES, frame + 1)))
end
for _, part in ipairs(PARTS) do
    io.write(("drift.least_minutes_10_to_20.%s_mib %.1f\n"):format(part, early[part]))
    io.write(("drift.least_last_10_minutes.%s_mib %.1f\n"):format(part, late[part]))
    io.write(("drift.growth.%s_mib %.1f\n"):format(part, late[part] - early[part]))
end
