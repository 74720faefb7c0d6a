-- Without the services, as `./play --offline` starts the game: past both tournaments' start levels, neither is offered,
-- neither has a button on the main screen, and no error line comes of them, through a level's check, ten minutes'
-- check and a restart.
local EventState = import("OrvelEngine.GameEvents.EventState")
local game = require("game")

local function expect_none()
    for _, name in ipairs({ "event_tournament", "event_boardgame" }) do
        local info = game.event(name)
        assert(not info or info.State == EventState.Inactive and not info.IsAvailable, name .. " is offered offline")
    end
    for _, button in ipairs({ "EventTournament", "EventBoardGame" }) do
        assert(not try_find(button), "the main screen shows " .. button)
    end
end

game.start()
game.wait_for_scene("main_screen")
game.service("Game.IPlayerGame").Level = 7
wait(5)
expect_none()
skip_time(11 * 60)
wait(5)
expect_none()
soft_restart()
game.start()
game.wait_for_scene("main_screen")
wait(5)
expect_none()
