-- What each bot of tests/kills/run checks of the save that a kill left: the database is sound and holds one of the
-- states that the undisturbed twin went through during the move in flight.
local DataRequesterLocal = import("OrvelEngine.DataRequesterLocal")

local saves = {}

--- Writes the text to `file` whole, before the killer can read it.
function saves.signal(file, text)
    local out = assert(io.open(file .. ".part", "w"))
    out:write(text)
    out:close()
    assert(os.rename(file .. ".part", file))
end

--- What a bot signalled in `file`.
function saves.read(file)
    local input = assert(io.open(file))
    local text = input:read("a")
    input:close()
    return text
end

--- The first column of the first row that `sql` gives.
function saves.query(sql)
    local _, column = next(DataRequesterLocal.Instance:GetDataByQuery(sql))
    return column[1]
end

--- `saved_state()` describes the save as one line; `follows_from(state, earlier)` tells whether it may stand for the
--- twin's `earlier` line. Without the twin's file (the game was started afresh) only the database is checked.
function saves.expect_intact(states_file, saved_state, follows_from)
    local integrity = saves.query("PRAGMA integrity_check")
    assert(integrity == "ok", "the database is damaged: " .. tostring(integrity))
    local allowed = io.open(states_file)
    if not allowed then
        return
    end
    local state, seen = saved_state(), {}
    for earlier in allowed:lines() do
        if follows_from(state, earlier) then
            return allowed:close()
        end
        seen[#seen + 1] = earlier
    end
    error(("the save holds\n  %s\nwhich is none of\n  %s"):format(state, table.concat(seen, "\n  ")), 2)
end

return saves
