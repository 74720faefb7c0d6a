-- The process's memory over the whole play-through, with two frames a second drawn, and where it goes when it is
-- largest: textures (which a software renderer keeps in main memory), Lua, the GL driver's libraries, the program's own
-- code, what the allocator holds free, and the rest; and, across those, what is read from files. `args[1]` is the
-- folder of the playtests.
package.path = args[1] .. "/lib/?.lua"
local game = require("game")

local FRAMES_BETWEEN_PICTURES = 30
local REPORTED_LEVELS = { [6] = true, [16] = true, [26] = true, [31] = true }
local MIB = 1024 * 1024

local function status_mib(field)
    local status = assert(io.open("/proc/self/status"))
    local kib = status:read("a"):match(field .. ":%s*(%d+)")
    status:close()
    return kib / 1024
end

local function report(name, mib)
    io.write(("memory.%s_mib %.0f\n"):format(name, mib))
end

--- The process's resident set, its proportional set (each shared page split among the processes that map it), its
--- private set and its anonymous memory, in MiB.
local function sets_mib()
    local rollup = assert(io.open("/proc/self/smaps_rollup"))
    local text = rollup:read("a")
    rollup:close()
    local function field(name)
        return tonumber(text:match("\n" .. name .. ":%s*(%d+)")) / 1024
    end
    return {
        rss = field("Rss"),
        pss = field("Pss"),
        uss = field("Private_Clean") + field("Private_Dirty"),
        anon = field("Anonymous"),
    }
end
local SETS = { "rss", "pss", "uss", "anon" }

local function report_sets(name, sets)
    for _, set in ipairs(SETS) do
        io.write(("memory.%s.%s_mib %.1f\n"):format(name, set, sets[set]))
    end
end

--- Where the play-through is: the scene, the window in front and the level.
local function place()
    local window, player = game.window(), game.service("Game.IPlayerGame")
    return ("%s/%s/level_%s"):format(game.scene(), window and window.Name or "none", player and player.Level or "none")
end

local largest = { resident = 0 }
-- The highest of each count, wherever each was seen.
local peaks = { rss = 0, pss = 0, uss = 0, anon = 0 }
local peak_places = {}
local at_levels = {}
local frame = 0
-- The highest mark, which may fall between two pictures, is put down to where the play-through was when it was seen.
local high_mark, high_mark_place = 0, "start"
after_each_frame(function()
    frame = frame + 1
    if frame % FRAMES_BETWEEN_PICTURES == 0 then
        draw()
        local resident = status_mib("VmRSS")
        local sets = sets_mib()
        for _, set in ipairs(SETS) do
            if sets[set] > peaks[set] then
                peaks[set], peak_places[set] = sets[set], place()
            end
        end
        local mark = status_mib("VmHWM")
        if mark > high_mark then
            high_mark, high_mark_place = mark, place()
        end
        if resident > largest.resident then
            largest = memory_in_use()
            largest.resident = resident
            largest.texture_list = textures_in_use()
            largest.place = place()
        end
        local player = game.service("Game.IPlayerGame")
        if player and REPORTED_LEVELS[player.Level] then
            REPORTED_LEVELS[player.Level] = nil
            report("at_level_" .. player.Level, resident)
            report_sets("at_level_" .. player.Level, sets)
            at_levels[player.Level] = resident
        end
    end
end)

dofile(args[1] .. "/play_through.lua")
report("peak", status_mib("VmHWM"))
io.write("memory.peak.near ", high_mark_place, "\n")
report_sets("peak", peaks)
for _, set in ipairs(SETS) do
    io.write(("memory.peak.%s.place %s\n"):format(set, peak_places[set]))
end
-- What the play-through kept from its first levels to its end.
report("growth_from_level_6", at_levels[31] - at_levels[6])
report("largest.textures", largest.textures / MIB)
report("largest.lua", largest.lua / MIB)
report("largest.renderer", largest.renderer / MIB)
report("largest.program", largest.program / MIB)
report("largest.malloc_free", largest.malloc_free / MIB)
local counted = largest.textures + largest.lua + largest.renderer + largest.program + largest.malloc_free
report("largest.rest", largest.resident - counted / MIB)
-- Of the rest: what the program and the driver allocated besides textures and Lua (the driver's compiled programs
-- among it), and the code of the other libraries; stacks and the driver's generated code make most of what is left.
report("largest.rest.heap", (largest.malloc_in_use - largest.textures - largest.lua) / MIB)
report("largest.rest.libraries", largest.libraries / MIB)
report("largest.file_backed", largest.file_backed / MIB)
-- Each program that the GL driver has compiled keeps about 1 MiB of its code and state in the rest's heap.
io.write(("memory.largest.shader_programs %d\n"):format(largest.shader_programs))
-- The allocator's heaps: the main one and one more that the other threads share.
io.write(("memory.largest.malloc_arenas %d\n"):format(largest.malloc_arenas))
io.write("memory.largest.place ", largest.place, "\n")
-- The textures of a MiB or more then, largest first, by pack and file (render targets and glyph pages are unnamed),
-- with the share that waits in main memory for its upload.
for _, texture in ipairs(largest.texture_list) do
    local total = (texture.gpu + texture.waiting) / MIB
    if total >= 1 then
        local named = texture.name ~= "" and texture.name or "unnamed"
        local name = ("%s_%dx%d"):format(named, texture.width, texture.height)
        io.write(("memory.largest.texture.%s_mib %.2f\n"):format(name, total))
        if texture.waiting > 0 then
            io.write(("memory.largest.texture.%s.waiting_mib %.2f\n"):format(name, texture.waiting / MIB))
        end
    end
end
