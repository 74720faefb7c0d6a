-- The garden's searches: the shed with its panel and its quest items. It loads behind the loading screen and opens
-- on the shed; the way back to the main screen ends the chapter.
local Container = import("OrvelEngine.Container")
local LoadingScreenType = import("OrvelEngine.LoadingScreenType")

local scenes = Container.Get("OrvelEngine.IScenesManager")

function extern_SetupLoadingQueue()
    scenes:AddSceneToQueue("ui_game_panel")
    scenes:AddSceneToQueue("garden_quest_items")
    scenes:AddSceneToQueue("garden_shed")
end

function extern_OnLoadingBegin()
    Container.Get("OrvelEngine.ILoadingScreenProvider").Current:Show(LoadingScreenType.Endless)
end

function extern_OnStart()
    -- The lesson that points at the shed's tile is over however the player came in, also by a tap before it showed.
    Container.Get("Game.TutorialSystem.ITutorial"):SetCompleted("search")
    scenes:SwitchScene("garden_shed", function()
        Container.Get("OrvelEngine.ILoadingScreenProvider").Current:Hide()
    end)
end
