-- The queue of unopened chests. It comes after the collections and the main game's resource manager, or the cards and
-- items in stored chests would be dropped as unknown.
local AppGlobal = import("OrvelEngine.AppGlobal")
local Container = import("OrvelEngine.Container")
local FadeScreen = import("OrvelEngine.FadeScreen")
local LootBoxManager = import("Game.Types.LootBoxes.LootBoxManager")

local module = {}

function module.OnInit()
    Container.Register("Game.Types.LootBoxes.ILootBoxManager", LootBoxManager())
end

local function player_is_free()
    local scenes = Container.Get("OrvelEngine.IScenesManager")
    return scenes.CurSceneName ~= "" and not scenes.IsLoading and not FadeScreen.Fading
        and AppGlobal.UserControlsEnabled and scenes.CurSceneObject.InFocus
end

-- Once after each start: the chests and the collections' rewards that the last run ended before handing out.
function module.OnUpdate()
    if player_is_free() then
        module.OnUpdate = nil
        Container.Get("Game.Types.LootBoxes.ILootBoxManager"):OpenLootBoxes(function()
            Container.Get("Game.Collections.ICollectionsManager"):GetComplededCollectionsReward(false)
        end)
    end
end

return module
