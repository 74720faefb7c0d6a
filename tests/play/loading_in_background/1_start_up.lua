-- services
-- The time that the game spends in the background is the player's, not loading: a start-up that it left for a while
-- sends no loading report.
local game = require("game")

wait_until(function()
    return log_count("] Start-up' was started") > 0
end, 30, "the start-up")
pause()
stall(40)
resume()
game.start()

-- The watchdog looks on its own thread, in real time.
real_time()
wait(1)
assert(log_count("Abnormal loading time") == 0, "the time in the background is not loading time")
local listing = io.popen("ls '" .. services_store() .. "/reports' 2>/dev/null")
assert(listing:read("l") == nil, "no loading report was sent")
listing:close()
