-- A level past the content's last is the player's: the game shows its end until content with that level comes, and
-- a restart, soft or not, keeps the level.
local game = require("game")
local home = require("home")
local DataAccess = import("OrvelEngine.DataAccess")

local function expect_level(level)
    local played = game.service("Game.IPlayerGame").Level
    local stored = DataAccess.Instance:GlobalValueGet("player_level", 0)
    assert(played == level and stored == level, ("level %d played and %d stored"):format(played, stored))
end

for round = 1, 2 do
    game.start()
    wait(1.5)
    assert(game.service("Game.IBalanceInfoProvider").MergeGameLevelsCount == 30)
    expect_level(40)
    -- No area is finished again; the timed events' windows may come up.
    assert(not try_find("WinAreaRestored") and not try_find("WinAreas"))
    game.close_windows()
    home.expect("harbour", "The Harbour, 10 / 10, All done!")

    tap("Play")
    wait(0.5)
    assert(find("Win1BtnDlg/Message"):GetComponent("Text").text:find("finished every level"))
    tap("Win1BtnDlg/Ok")
    wait(0.5)
    assert(game.scene() == "main_screen")

    -- Every area shows as finished: none in progress, none locked.
    tap("Areas")
    find("WinAreas/Completed")
    wait(0.5)
    assert(not try_find("WinAreas/Progress") and not try_find("WinAreas/Lock"))
    tap("WinAreas/CloseButton")
    wait(0.5)
    expect_level(40)
    if round == 1 then
        soft_restart()
    end
end
