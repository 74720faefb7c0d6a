-- services
-- The process's memory over a long random session, with two frames a second drawn: at its tenth minute of play, at
-- its end and the most in between, and what grew from the tenth minute on: textures, Lua, the rest of the heap and
-- what the allocator holds free. `args[1]` is the folder of the playtests; `args[2]`, the actions, 25,000 by default.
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
local settled, last
local most = {}
after_each_frame(function()
    frame = frame + 1
    if frame % FRAMES_BETWEEN_PICTURES == 0 then
        draw()
    end
    if frame % FRAMES_BETWEEN_SAMPLES == 0 then
        last = sample()
        if frame >= SETTLED_FRAME then
            settled = settled or last
            for _, part in ipairs(PARTS) do
                most[part] = math.max(most[part] or 0, last[part])
            end
        end
    end
end)

-- The random session reads its own arguments: its count of actions first.
rawset(args, 1, args[2] or "25000")
rawset(args, 2, nil)
dofile(folder .. "/monkey.lua")

assert(settled, "the session ended before its tenth minute")
io.write(("drift.minutes %.0f\n"):format(frame / 3600))
for _, part in ipairs(PARTS) do
    io.write(("drift.at_minute_10.%s_mib %.1f\n"):format(part, settled[part]))
    io.write(("drift.at_end.%s_mib %.1f\n"):format(part, last[part]))
    io.write(("drift.most_after_minute_10.%s_mib %.1f\n"):format(part, most[part]))
    io.write(("drift.growth_after_minute_10.%s_mib %.1f\n"):format(part, last[part] - settled[part]))
end
