-- services
-- Another overrun within a day sends no report.
local game, held_load = require("game"), require("held_load")

game.start()
assert(held_load.play(11), "the load was held")
wait(3)
assert(log_count("Report will be skipped due to time settings.") == 1, "the second overrun is skipped")
local listing = io.popen("ls '" .. services_store() .. "/reports' 2>/dev/null")
assert(listing:read("l") == nil, "no report arrived")
listing:close()
