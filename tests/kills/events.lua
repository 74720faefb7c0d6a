-- The bot of tests/kills/run for the merge events, run as KILLS_BOT=tests/kills/events.lua. It plays their turns on
-- the main screen: each event is offered, joined, earns two stages of points of which it pays one, and runs out, which
-- pays the other as a chest. The roles are those of player.lua.
package.path = package.path .. ";" .. package.path:match("^[^?]*") .. "../play/lib/?.lua"

local EventState = import("OrvelEngine.GameEvents.EventState")
local saves = require("saves")
local chests, game = require("chests"), require("game")
local merge_events, wallet = require("merge_events"), require("wallet")

--- Runs to play before the game is over.
local RUNS = 4
--- A counted pack of event energy, three a day.
local VIDEO_PACK, VIDEO_PACKS = "event_energy_video", 3

local query = saves.query

--- The saved progress, as one line that begins with the event energy.
local function saved_state()
    return wallet.get("EventEnergy") .. " " .. query([[
        SELECT COALESCE(GROUP_CONCAT(line, ' '), '') AS state FROM (
            SELECT name || '=' || JSON_EXTRACT(data, '$._state') || ',' || JSON_EXTRACT(data, '$.xp') || ','
                    || JSON_EXTRACT(data, '$.if') || ',' || JSON_EXTRACT(data, '$.lt') || ','
                    || COALESCE(JSON_EXTRACT(data, '$.sc'), JSON_ARRAY_LENGTH(JSON_EXTRACT(data, '$.cs')), 0) AS line
                FROM game_events WHERE name LIKE 'event_merge%'
            UNION SELECT name || '=' || value FROM g_values
                WHERE name IN ('bank_manager', 'lootboxes_data', 'gold', 'diamonds', 'energy')
            ORDER BY line)]])
end

--- An event that is only offered counts as not offered: the main screen asks the schedule as the game starts, and an
--- offer is one write of its own.
local function without_offers(state)
    -- An event offered for the first time has a row only from its offer on.
    local unoffered = state:gsub("event_merge%d=1,0,0,0,0 ?", "")
    return (unoffered:gsub("(event_merge%d=)1,", "%10,"))
end

--- Event energy may have refilled since.
local function follows_from(state, earlier)
    local energy, rest = state:match("^(%d+) (.*)")
    local earlier_energy, earlier_rest = earlier:match("^(%d+) (.*)")
    return without_offers(rest) == without_offers(earlier_rest) and tonumber(energy) >= tonumber(earlier_energy)
end

--- A join fills the event energy and the packs' counts with the start, and a finish queues the chest of the unpaid
--- stage with it: neither is saved in part.
local function expect_whole_writes()
    local running = merge_events.current()
    if not running or running.State ~= EventState.Started then
        return
    end
    local cap = game.service("Game.IPlayerGame").EventEnergyHandler.EnergyCap
    assert(wallet.get("EventEnergy") >= cap, running.Name .. " started without its event energy")
    local packs = game.service("Game.Bank.IBankManager"):TryGetAmount(VIDEO_PACK)
    assert(packs == VIDEO_PACKS, ("%s started with %s event energy packs left"):format(running.Name, packs))
    assert(#chests.manager().Queued == 0, running.Name .. " runs on, and its chest is queued already")
end

local function runs()
    local count = 0
    for _, name in ipairs(merge_events.NAMES) do
        local info = merge_events.info(name)
        count = count + info.StartsNumber
    end
    return count
end

local function is_over()
    return runs() >= RUNS and merge_events.current() == nil and #chests.manager().Queued == 0
end

--- The main screen opens the chests left queued as soon as it has faded in, as after a time-out or a kill among them:
--- the player meets their close-up before anything else, and so does the next move.
local function back_on_main_screen()
    wait_until(function()
        local scene = game.scene()
        return scene == chests.SCENE or scene == "main_screen" and game.takes_input() and #chests.manager().Queued == 0
    end, 30, "the main screen, or the close-up of the chests left queued")
end

--- The next move, from what the save holds, so that a twin on a copy of it makes the same ones. Choosing it writes
--- nothing: a kill before it is reported must find the save as the move before left it.
local function next_move()
    if game.scene() == chests.SCENE then
        return "claim", chests.claim_all
    end
    local info = merge_events.current()
    if not info then
        -- Asking the schedule may activate an event, so it is part of the move and not of choosing it.
        return "offer", function()
            if not merge_events.poll() then
                skip_time(merge_events.CADENCE)
                wait(1)
            end
        end
    end
    if info.State == EventState.Active then
        return "join", function()
            -- Low on event energy, and one of its packs used today: the join fills both again.
            wallet.set("EventEnergy", 5)
            game.service("Game.Bank.IBankManager"):ModifyAmount(VIDEO_PACK, -1)
            merge_events.join(info)
            wait(2)
        end
    end
    local points = info.Points
    local two_stages = points:StageSize(0) + points:StageSize(1)
    if info.XpPoints < two_stages then
        return "earn", function() info.XpPoints = math.min(two_stages, info.XpPoints + points:StageSize(0)) end
    end
    if info.StagesCompleted == 0 then
        return "pay", function()
            if info.Name == "event_merge1" then
                info:StageCompleted()
            else
                info:CompleteStage(1)
            end
        end
    end
    return "finish", function()
        merge_events.time_out(info)
        back_on_main_screen()
        wait(2)
    end
end

local roles = {}

function roles.victim(pipe_file)
    local pipe = assert(io.open(pipe_file, "w"))
    pipe:setvbuf("line")
    for number = 1, math.maxinteger do
        if is_over() then
            pipe:write(number, " end\n")
            return
        end
        local name, make = next_move()
        pipe:write(number, " ", name, "\n")
        make()
    end
end

function roles.twin(move, states_file)
    saves.list_states(tonumber(move), function() select(2, next_move())() end, saved_state, states_file)
end

function roles.survivor()
    while not is_over() do
        select(2, next_move())()
    end
    print("level " .. game.service("Game.IPlayerGame").Level .. ", " .. runs() .. " merge event runs")
end

game.start()
back_on_main_screen()
if game.service("Game.IPlayerGame").Level < 3 then
    game.service("Game.IPlayerGame").Level = 3
end
saves.expect_intact(args[1], saved_state, follows_from)
expect_whole_writes()
roles[args[2]](table.unpack(args, 3))
