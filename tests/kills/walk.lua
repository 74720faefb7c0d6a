-- The flows of tests/kills/walk, each played in three roles on one data folder:
--
--   prepare FLOW SIGNAL   starts a new game, brings it to the moment before the flow, writes what the save holds to
--                         SIGNAL and ends
--   play FLOW SIGNAL      starts on a copy of the prepared folder, counts the writes from the flow's first step on and
--                         plays it to its end, unless the count ends the process first
--   check FLOW SIGNAL CHARGED
--                         starts on the folder that the end left, lets the game finish what it can, and expects the
--                         save sound and what the flow pays paid once, or not at all where the flow had not begun to
--                         pay; CHARGED is "charged" when the test store had written the purchase down before the end
--
-- Each flow is a table of those three roles. `check` gets the signalled text and whether the store was charged. The
-- flows are kept by area in walk_flows/, one file an area, and what they share in walk_flows/kit.lua.
package.path = package.path .. ";" .. package.path:match("^[^?]*") .. "../play/lib/?.lua"

local kit = require("walk_flows.kit")
local saves = require("saves")

local role, name, file = kit.role, kit.name, kit.file

--- The areas' files in walk_flows/, each of which gives its flows by name.
local AREAS = {
    "purchases", "shop", "pass", "chests", "wheel", "events", "gifts", "content", "board", "story", "search", "energy",
    "saves", "tournaments",
}

local flows = {}
for _, area in ipairs(AREAS) do
    for flow_name, flow in pairs(require("walk_flows." .. area)) do
        assert(not flows[flow_name], flow_name .. " is a flow of two areas")
        flows[flow_name] = flow
    end
end

local flow = assert(flows[name], "unknown flow " .. tostring(name))
local function finish()
    if not flow.ends_in_order then
        os.exit(true)
    end
end

if role == "prepare" then
    saves.signal(file, flow.prepare())
    finish()
elseif role == "play" then
    flow.play(saves.read(file))
    print(("%s: %d writes"):format(name, writes_counted()))
    finish()
elseif role == "check" then
    flow.check(saves.read(file), args[4] == "charged")
    finish()
else
    error("unknown role " .. tostring(role))
end
