-- The card collections. They come after the player, whose level unlocks them.
local CollectionsManager = import("Game.Collections.CollectionsManager")
local Container = import("OrvelEngine.Container")

local module = {}

function module.OnInit()
    Container.Register("Game.Collections.ICollectionsManager", CollectionsManager())
end

return module
