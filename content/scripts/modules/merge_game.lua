-- The main game's storage and sprites, which rewards and windows need long before its scene is loaded.
local Container = import("OrvelEngine.Container")
local DbAccess = import("Game.MergeGames.MergeGame.DbAccess")
local MergeGameResourceManager = import("Game.MergeGames.MergeGame.MergeGameResourceManager")
local MainBoardRewards = import("Game.MergeGames.MergeGame.MainBoardRewards")

local module = {}

function module.OnInit()
    Container.Register("Game.MergeGames.MergeGame.IDbAccess", DbAccess())
    Container.Register("Game.MergeGames.MergeGame.IMergeGameResourceManager", MergeGameResourceManager())
    Container.Register("Game.Types.IBoardRewards", MainBoardRewards())
end

return module
