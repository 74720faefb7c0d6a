-- The first scene. It stays for the whole run; a soft restart loads it again.
local loading = require("builtin._loading_screens")

local function holder(name, ...)
    return { name = name, components = { ... } }
end

return {
    name = "start",
    children = {
        holder("Routines", { class = "RoutineStarter" }, { class = "FirstUpdateEventSender" },
            { class = "EventScheduler" }),
        holder("Input", { class = "EventSystem" }, { class = "OrvelInputModule" }, { class = "InputManager" }),
        holder("Options", { class = "GameOptions" }),
        holder("Preload", { class = "OrvelImageResLoader", usedGroups = { "UISprite:common", "UISprite:spinner" } }),
        require("builtin.Audio"),
        require("builtin.Stage"),
        require("builtin.CloseupHandlers"),
        loading.initial,
        loading.regular,
        -- Early, so that it lists the lines of the whole start-up.
        require("builtin.DebugConsole"),
        -- Last, so that the others are destroyed while the database and the packs are still open.
        holder("GameMain",
            { class = "GameMain", loadingScreen = "LoadingScreenInitial", preloadInfoHolder = "Preload" }),
    },
}
