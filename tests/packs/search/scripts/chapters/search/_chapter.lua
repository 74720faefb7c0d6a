local scenes = import("OrvelEngine.Container").Get("OrvelEngine.IScenesManager")

function extern_SetupLoadingQueue()
    scenes:AddSceneToQueue("ui_game_panel")
    scenes:AddSceneToQueue("attic_quest_items")
    scenes:AddSceneToQueue("attic_search")
end
