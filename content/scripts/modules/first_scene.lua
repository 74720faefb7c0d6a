-- Ends start-up: opens the main screen, and takes the first loading screen away once that is there.
local Container = import("OrvelEngine.Container")
local content_update = require("content_update")

local FIRST_SCENE = "main_screen"

local first_scene = {}

local function open_first_scene()
    Container.Get("OrvelEngine.ISessionManager"):SendPendingEvents()

    local scenes = Container.Get("OrvelEngine.IScenesManager")
    scenes:StoreScenesState()
    scenes:SwitchScene(FIRST_SCENE, function(success)
        if not success then
            Container.Get("OrvelEngine.IAppMain"):FatalErrorMessage()
            return
        end
        local loading_screen = Container.Get("OrvelEngine.ILoadingScreenProvider").Current
        loading_screen:OnStartChapter()
        loading_screen:Destroy()
    end)
end

function first_scene.OnGameInitialized()
    -- A newer content version is installed first, and then the game starts again.
    content_update.after(open_first_scene)
end

return first_scene
