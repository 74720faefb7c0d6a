-- The queue of unopened chests. It comes after the collections and the main game's resource manager, or the cards and
-- items in stored chests would be dropped as unknown.
local Container = import("OrvelEngine.Container")
local LootBoxManager = import("Game.Types.LootBoxes.LootBoxManager")

local module = {}

function module.OnInit()
    Container.Register("Game.Types.LootBoxes.ILootBoxManager", LootBoxManager())
end

return module
