-- The queue of unopened chests. It comes after the collections and the main game's resource manager, or the cards and
-- items in stored chests would be dropped as unknown.
local Container = import("OrvelEngine.Container")
local LootBoxManager = import("Game.Types.LootBoxes.LootBoxManager")

local MANAGER = "Game.Types.LootBoxes.ILootBoxManager"

local loot_boxes = {}

function loot_boxes.OnInit()
    Container.Register(MANAGER, LootBoxManager())
end

--- Opens the chests and pays the completed collections that are still due, as after a run that ended among them.
--- `on_finish` runs at once when there are none.
function loot_boxes.hand_out(on_finish)
    Container.Get(MANAGER):OpenLootBoxes(function()
        Container.Get("Game.Collections.ICollectionsManager"):GetComplededCollectionsReward(false, on_finish)
    end)
end

return loot_boxes
