-- The next start remembers the answer and asks nothing, and neither does a soft restart.
local game = require("game")

local function start_unasked()
    wait_until(function()
        assert(not try_find("WinConsent"))
        return game.scene() == "main_screen"
    end)
end

start_unasked()
assert(not import("Game.GameConsent").IsAdsIdAgree)
assert(log_count("App version changed") == 0)

soft_restart()
start_unasked()
assert(log_count("Application was initialized") == 2)
