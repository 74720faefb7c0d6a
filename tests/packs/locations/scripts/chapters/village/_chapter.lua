local scenes = import("OrvelEngine.Container").Get("OrvelEngine.IScenesManager")

require("trace")("village", "SetupLoadingQueue OnLoadingBegin OnInit OnLoadingEnd OnStart OnDestroy", {
    SetupLoadingQueue = function()
        scenes:AddSceneToQueue("garden")
    end,
})
