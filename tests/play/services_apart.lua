-- services: apart
-- Local services in a process of their own serve the game, and the script reaches their switches, clock, journal,
-- error log and store through their control route as it would a copy in its own process.
local game, senders = require("game"), require("senders")

game.start()
local base = services_base()
assert(base and base:match("^http://127%.0%.0%.1:%d+$"), "the base address from the client file: " .. tostring(base))

local ok, problem = pcall(services_switch, "error,status=200")
assert(not ok and tostring(problem):find("does not fit"), "a bad switch is refused: " .. tostring(problem))
services_switch("error,status=503,path=/prod/leaderboard,count=2")
services_clear()

local before = services_time()
services_move_clock(3600)
local moved = services_time() - before
assert(moved >= 3600 and moved < 3660, "the service clock moved by " .. moved)

-- The game's own requests went to those services.
wait_until(function() return #services_journal() > 0 end, 10, "a request of the game in the journal")
for _, entry in ipairs(services_journal()) do
    assert(entry.method and entry.target and entry.status and entry.fault and entry.time, "each entry tells the wire")
end

senders.expect_remote_error("a line that the remote error log keeps")

local store = services_store()
assert(store:find("%.services/store$"), "the store of the services apart: " .. store)
assert(services_published() == nil, "no content tree is served")
