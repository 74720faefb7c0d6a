-- The bot of tests/kills/run. In every role it first checks the save that the last kill left.
--
--   STATES victim PIPE            plays on, and reports each move before making it
--   STATES twin MOVE NEW_STATES   plays as far as that move, and lists the states of the save during it
--   STATES survivor               collects whatever is still owed
--
-- STATES is the list that the last twin made, if there was one.
package.path = package.path .. ";" .. package.path:match("^[^?]*") .. "../play/lib/?.lua"

local saves = require("saves")
local autoplay, board, chests = require("autoplay"), require("board"), require("chests")
local ledger = require("ledger")

local query = saves.query

--- The saved progress, as one line that begins with the energy.
local function saved_state()
    return board.balance("Energy") .. " " .. query([[
        SELECT COALESCE(GROUP_CONCAT(line, ' '), '') AS state FROM (
            SELECT type || '.' || tag || '=' || value || COALESCE(data, '') AS line
                FROM merge_game_items JOIN merge_game_items_keys USING (key_id) WHERE type IN (0, 1, 2, 5)
            UNION SELECT name || '=' || value FROM g_values
                WHERE name IN ('player_level', 'gold', 'diamonds', 'stars', 'lootboxes_data', 'col_rew_data')
            UNION SELECT name || '=' || JSON_EXTRACT(data, '$._quantity') FROM collection_items
            ORDER BY line)]])
end

--- Energy may have refilled since.
local function follows_from(state, earlier)
    local energy, rest = state:match("^(%d+) (.*)")
    local earlier_energy, earlier_rest = earlier:match("^(%d+) (.*)")
    return rest == earlier_rest and tonumber(energy) >= tonumber(earlier_energy)
end

local function is_playing()
    return autoplay.is_at(board.SCENE) and board.scene().AnimationsCount == 0 and #board.tasks() > 0
end

local function make_move(name, make)
    ledger.during(name, make)
    if is_playing() then
        board.expect_saved()
        ledger.expect_balanced()
    end
end

local function is_over()
    return ledger.is_last_level_paid() and try_find("Win1BtnDlg")
end

local roles = {}

function roles.victim(pipe_file)
    local pipe = assert(io.open(pipe_file, "w"))
    pipe:setvbuf("line")
    local doing = "start"
    for number = 1, math.maxinteger do
        if is_over() then
            ledger.expect_balanced()
            pipe:write(number, " end\n")
            return
        end
        local name, make = autoplay.next_move()
        -- A reward is paid while the player watches it fly.
        doing = name == "watch" and doing or name
        pipe:write(number, " ", doing, "\n")
        make_move(name, make)
    end
end

function roles.twin(move, states_file)
    saves.list_states(tonumber(move), function() make_move(autoplay.next_move()) end, saved_state, states_file)
end

function roles.survivor()
    autoplay.play_until(function()
        ledger.note_chest()
        return is_over() or is_playing()
    end)
    ledger.expect_balanced()
    print("level " .. board.player().Level)
end

autoplay.play_until(chests.manager)
saves.expect_intact(args[1], saved_state, follows_from)
ledger.open()
roles[args[2]](table.unpack(args, 3))
