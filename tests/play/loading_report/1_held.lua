-- services
-- A scene load held past its limit sends one loading report to the local services.
local game, held_load = require("game"), require("held_load")

local function reports()
    local listing = io.popen("ls '" .. services_store() .. "/reports' 2>/dev/null")
    local total = 0
    for _ in listing:lines() do
        total = total + 1
    end
    listing:close()
    return total
end

game.start()
assert(held_load.play(11), "the load was held")
wait_until(function()
    return reports() == 1
end, 30, "the loading report")
assert(log_count("Abnormal loading time") == 1, "the overrun is logged once")
assert(log_count("Loading report will be prepared and send.") == 1)
