-- The main game's storage and sprites, which rewards and windows need long before its scene is loaded, and the storage
-- of the merge events' boards.
local Container = import("OrvelEngine.Container")
local DbAccess = import("Game.MergeGames.MergeGame.DbAccess")
local EventDbAccess = import("Game.MergeGames.MergeEvent1.DbAccess")
local MergeGameResourceManager = import("Game.MergeGames.MergeGame.MergeGameResourceManager")
local MainBoardRewards = import("Game.MergeGames.MergeGame.MainBoardRewards")

local module = {}

function module.OnInit()
    Container.Register("Game.MergeGames.MergeGame.IDbAccess", DbAccess())
    -- The boards of the merge events share one storage, which their resources read before a board is opened.
    Container.Register("Game.MergeGames.MergeEvent1.IDbAccess", EventDbAccess())
    Container.Register("Game.MergeGames.MergeGame.IMergeGameResourceManager", MergeGameResourceManager())
    Container.Register("Game.Types.IBoardRewards", MainBoardRewards())
end

return module
