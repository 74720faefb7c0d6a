-- The script of merge event 3's main screen, which it sees as `this`.
local Constants = import("Game.Constants")

dofile("/game_events/_decor_main_screen.lua")(_ENV, Constants.MergeEvent3SceneName)
