-- Ends start-up: opens the intro until it has once ended or been skipped, else the main screen, and takes the first
-- loading screen away once that is there.
local Constants = import("Game.Constants")
local Container = import("OrvelEngine.Container")
local DataAccess = import("OrvelEngine.DataAccess")
local content_update = require("content_update")

local first_scene = {}

local function open_first_scene()
    Container.Get("OrvelEngine.ISessionManager"):SendPendingEvents()

    local scenes = Container.Get("OrvelEngine.IScenesManager")
    scenes:StoreScenesState()
    local seen = DataAccess.Instance:GlobalValueGet(Constants.IntroSeenDbKeyName, 0) ~= 0
    local first = seen and Constants.MainScreenSceneName or Constants.IntroSceneName
    scenes:SwitchScene(first, function(success)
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
