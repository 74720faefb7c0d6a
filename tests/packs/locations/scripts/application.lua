local Container = import("OrvelEngine.Container")
local trace = require("trace")

trace("app", "StartScenesLoading OnChapterLoaded")

function extern_FinishScenesLoading(seconds)
    assert(seconds > 0)
    print("trace: app.FinishScenesLoading")
end

function extern_OnInit()
    import("OrvelEngine.Actions.Worker").Initialize()
end

function extern_OnGameInitialized()
    local scenes = Container.Get("OrvelEngine.IScenesManager")
    local chapters = Container.Get("OrvelEngine.Chapters.IChaptersManager")
    local loading_screen = Container.Get("OrvelEngine.ILoadingScreenProvider").Current
    loading_screen:OnStartChapter()
    loading_screen:Destroy()

    scenes:StoreScenesState()
    chapters.OnChapterLoaded:AddListener(function()
        scenes:SwitchScene("garden")
    end)
    return chapters:LoadChapter("village")
end
