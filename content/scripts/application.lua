-- The application script. It passes the engine's hooks on to the modules below, in their order.
--
-- A module is a file in modules/ that returns a table with any of these functions:
--   OnAppVersionChanged(previous, current)           the first start of a newer version, before OnInit
--   OnInit()                                         create and register the feature's managers
--   OnAppVersionChangedAfterInit(previous, current)  the same start, after OnInit
--   OnGameInitialized()                              every manager exists; the first scene is not loaded yet
--   OnUpdate(), OnApplicationFocus(focused), OnApplicationPause(paused)
--   OnDestroy()                                      last module first; the database is still open
local MODULES = {
    "foundation",
    "hud",
    "player",
    "merge_game",
    "areas",
    -- Features go here, each after those it needs.
    "collections",
    "loot_boxes", -- after the collections and the main game
    "payments", -- before the bank
    "bank", -- after the main game, the loot boxes and the payments
    "offers", -- after the bank
    "tournaments", -- after the player, before the events
    "events", -- after the player, the loot boxes and the bank
    "searches",
    "links", -- after the currency helper
    "story",
    "content_update",
    "first_scene", -- after the content update, which may restart the game first
}

local Container = import("OrvelEngine.Container")
local PlayerPropertiesProvider = import("OrvelEngine.Social.PlayerPropertiesProvider")

local modules = {}
for index, name in ipairs(MODULES) do
    modules[index] = require(name)
end

local function call(hook, ...)
    for _, module in ipairs(modules) do
        if module[hook] then
            module[hook](...)
        end
    end
end

local initialized = false

function extern_OnAppVersionChanged(previous, current)
    call("OnAppVersionChanged", previous, current)
end

function extern_OnInit()
    -- Where the player is, looked up once per run; it asks nothing when the game plays offline.
    local location = PlayerPropertiesProvider()
    Container.Register("OrvelEngine.Social.IPlayerPropertiesProvider", location)
    location:FetchLocation()
    call("OnInit")
    initialized = true
end

function extern_OnAppVersionChangedAfterInit(previous, current)
    call("OnAppVersionChangedAfterInit", previous, current)
end

function extern_OnGameInitialized()
    -- The engine goes on after a failed OnInit, but a game without some of its managers could spoil the saves.
    assert(initialized, "a module failed to initialise")
    call("OnGameInitialized")
    return true
end

function extern_OnUpdate()
    call("OnUpdate")
end

function extern_OnApplicationFocus(focused)
    call("OnApplicationFocus", focused)
end

function extern_OnApplicationPause(paused)
    call("OnApplicationPause", paused)
end

function extern_OnDestroy()
    for index = initialized and #modules or 0, 1, -1 do
        if modules[index].OnDestroy then
            modules[index].OnDestroy()
        end
    end
end
