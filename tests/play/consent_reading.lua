-- services
-- A player who reads the consent for a while sends no loading report: the wait is theirs, not the start-up's.
-- The advertising id is given only by turning its switch on.
local game = require("game")

wait_until(function() return try_find("WinConsent") end, 60, "the consent")
wait(40)
tap("WinConsent/AdsId")
game.start()
wait(3)
assert(log_count("Abnormal loading time") == 0, "the time at the consent is not loading time")
local listing = io.popen("ls '" .. services_store() .. "/reports' 2>/dev/null")
assert(listing:read("l") == nil, "no loading report was sent")
listing:close()
assert(import("Game.GameConsent").IsAdsIdAgree, "the switch that the player turned on gives the advertising id")
