-- Moves the game to the newest content version that the content server offers for this application, before the
-- first scene opens. The check is spaced by the update time checker; the run shows its states on the first loading
-- screen, which stays up, and restarts the game when it has installed a new version.
local Container = import("OrvelEngine.Container")
local RestartEngineComponent = import("RestartEngineComponent")
local Controller = import("Game.UpdateSystem.GameResourcesUpdaterController")

local content_update = {}

local finished = false
local waiting = {}

local function finish()
    finished = true
    for _, action in ipairs(waiting) do
        action()
    end
    waiting = {}
end

--- Runs `action` once the update run has ended without a restart.
function content_update.after(action)
    if finished then
        action()
    else
        table.insert(waiting, action)
    end
end

function content_update.OnGameInitialized()
    if not Controller.HasContentServer then
        finish()
        return
    end
    local controller = Controller(
        Container.Get("Game.Analytics.IGameAnalyticsManager"),
        Container.Get("OrvelEngine.ILoadingScreenProvider"),
        Container.Get("OrvelEngine.IMessageBoxProvider"),
        Container.Get("OrvelEngine.INativePlugin"),
        Container.Get("OrvelEngine.UpdateSystem.IUpdateTimeChecker"),
        Container.Get("OrvelEngine.UpdateSystem.IAppUpdateSkipTimeChecker")
    )
    controller.SkipUpdateDelayCheck = false
    controller.SkipResourcesVersionUpdate = false
    controller.SkipApplicationVersionUpdate = true
    controller:StartCheckAndDownloadUpdates(function(restart)
        if restart then
            RestartEngineComponent.Restart(function() end)
        else
            finish()
        end
    end)
end

return content_update
