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

--- The twin's part: makes the moves before move `in_flight` with `play_move()`, then lists in `states_file` each state
--- of the save, as `saved_state()` gives it, that the move in flight goes through. One frame may hold several commits,
--- and a kill may fall between any two.
function saves.list_states(in_flight, play_move, saved_state, states_file)
    for _ = 1, in_flight - 1 do
        play_move()
    end
    local states = { saved_state() }
    local function note_state()
        local state = saved_state()
        states[#states + 1] = state ~= states[#states] and state or nil
    end
    DataRequesterLocal.Instance.OnCommitted:AddListener(note_state)
    after_each_frame(note_state)
    if in_flight > 0 then
        play_move()
    end
    assert(io.open(states_file, "w")):write(table.concat(states, "\n")):close()
end

return saves
