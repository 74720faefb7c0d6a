-- services
-- A script under --services reaches the switches, the clock and the journal of its own copy of the local services.
local game = require("game")

game.start()
local base = services_base()
assert(base and base:match("^http://127%.0%.0%.1:%d+$"), "the base address of the copy: " .. tostring(base))

local ok, problem = pcall(services_switch, "error,status=200")
assert(not ok and tostring(problem):find("does not fit"), "a bad switch is refused: " .. tostring(problem))
services_switch("error,status=503,path=/prod/leaderboard,count=2")
services_move_clock(3600)
services_clear()

local journal = services_journal()
assert(type(journal) == "table", "the journal is a list")
for _, entry in ipairs(journal) do
    assert(entry.method and entry.target and entry.status, "each entry tells the wire")
    assert(not entry.target:find("auth="), "no token in " .. entry.target)
end

local store = services_store()
assert(store:find("%.services/store$"), "the store lies beside the data folder: " .. store)
