-- A completed area is celebrated even after a restart, and so is the last one.
local game = require("game")
local home = require("home")

game.start()
-- Each save of the progress takes in the level and its area together: a game ended between two would come back to the
-- new area's bar at the old area's count.
local areas = game.service("Game.MergeGames.MergeGame.IAreaManager")
local halves = {}
import("OrvelEngine.DataRequesterLocal").Instance.OnCommitted:AddListener(function()
    local saved = import("OrvelEngine.DataAccess").Instance:GlobalValueGet("merge_game_conv", "")
    local function field(key)
        return tonumber(saved:match('"' .. key .. '":(%-?%d+)')) or 0
    end
    if field("pai") == field("cai") and areas:GetAreaIndexByLevel(field("pl")) < field("pai") then
        halves[#halves + 1] = saved
    end
end)
home.expect("garden", "The Garden, 9 / 10, -")
home.watch_completion()
assert(#halves == 0, "the area was taken in without its level: " .. tostring(halves[1]))
home.expect("bakery", "The Bakery, 0 / 10, Level 11")
assert(not import("OrvelEngine.Audio.AmbientPlayer").Instance:IsPlaying("garden"))
assert(not try_find("RateUs"))
assert(log_count("SetupNotificationSettings") == 1)

tap("Hud/Options")
wait(0.5)
assert(not try_find("WinOptions/Music/On") and try_find("WinOptions/Sound/On"))
key("back")
wait(0.5)

-- From none of one area's levels to none of the next one's.
home.play_up_to(21)
home.come_back()
home.watch_completion()
home.expect("harbour", "The Harbour, 0 / 10, Level 21")

home.play_up_to(31)
home.come_back()
home.watch_completion()
home.expect("harbour", "The Harbour, 10 / 10, All done!")
