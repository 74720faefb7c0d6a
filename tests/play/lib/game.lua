-- Starting the game. `local game = require("game")`, then `game.start()`.
local Container = import("OrvelEngine.Container")
local AppGlobal = import("OrvelEngine.AppGlobal")
local DataAccess = import("OrvelEngine.DataAccess")
local FadeScreen = import("OrvelEngine.FadeScreen")

local game = {}

--- The service registered under an interface's full name, or nil.
function game.service(name)
    local _, service = Container.TryGet(name)
    return service
end

--- The name of the scene that the player looks at; empty while there is none.
function game.scene()
    local scenes = game.service("OrvelEngine.IScenesManager")
    return scenes and scenes.CurSceneName or ""
end

--- The window in front, or nil.
function game.window()
    local windows = game.service("OrvelEngine.Windows.IWindowsManager")
    return windows and windows.TopWindow
end

--- Closes whatever window is up, one a second, as the back key does.
function game.close_windows()
    while game.window() do
        key("back")
        wait(1)
    end
end

--- Closes whatever the main screen shows, for a while, as the timed events offer themselves a moment apart.
function game.close_windows_for_a_while()
    for _ = 1, 6 do
        while game.window() do
            key("back")
            wait(0.5)
        end
        wait(0.5)
    end
end

--- Waits up to `seconds` for the window `name`, closing with the back key any other that comes in front meanwhile; the
--- window's node, or nil.
function game.wait_for_window(name, seconds)
    for _ = 1, seconds do
        local found = try_find(name)
        if found then
            return found
        end
        if game.window() then
            key("back")
        end
        wait(1)
    end
    return nil
end

--- Closes every window, opens one with `open` and waits until it is in front, takes taps and has settled.
function game.show_window(name, open)
    local windows = game.service("OrvelEngine.Windows.IWindowsManager")
    windows:DestroyAllWindows()
    wait(0.5)
    open()
    wait_until(function()
        local top = windows.TopWindow
        return top and top.Name == name and top.Interactive
    end, 10, name)
    wait(1)
end

--- Whether no fade or load keeps the player out.
function game.takes_input()
    return not FadeScreen.Fading and AppGlobal.UserControlsEnabled
end

--- The timed event of that name in the events' list, or nil. Asked each time, as a restart makes new ones.
function game.event(name)
    local events = game.service("Game.GameEvents.IGameEventsManager")
    for _, info in ipairs(events and events.RegisteredGameEvents or {}) do
        if info.Name == name then
            return info
        end
    end
end

function game.wait_for_scene(name)
    wait_until(function() return game.scene() == name and game.takes_input() end, 30, "the scene '" .. name .. "'")
end

local function skip_story()
    local tutorial = game.service("Game.TutorialSystem.ITutorial")
    if tutorial and not tutorial:IsCompleted("board_lessons") then
        tutorial:SetCompleted("play")
        tutorial:SetCompleted("board_lessons")
        DataAccess.Instance:GlobalValueSet("story_progress", 1000)
    end
end

--- Waits for start-up, or for the one that follows `soft_restart()`, accepts the consent if it is asked for, and
--- returns once the first scene is shown. The story and the tutorial count as seen, unless `{ story = true }` is given,
--- and so does the intro, unless `{ intro = true }` is.
function game.start(options)
    wait_until(function()
        assert(not pending_alert(), pending_alert())
        if not (options and options.story) then
            skip_story()
        end
        if not (options and options.intro) and game.service("Game.TutorialSystem.ITutorial") and DataAccess.Instance
            and DataAccess.Instance:GlobalValueGet("intro_seen", 0) == 0 then
            DataAccess.Instance:GlobalValueSet("intro_seen", 1)
        end
        if try_find("WinConsent") then
            tap("WinConsent/Ok")
        end
        -- The intro may have begun before it could count as seen; it is then left as a player leaves it.
        local skips_intro = not (options and options.intro)
        if skips_intro and game.scene() == "intro" and game.takes_input() then
            key("back")
        end
        return game.scene() ~= "" and not (skips_intro and game.scene() == "intro") and not FadeScreen.Fading
    end, 30, "start-up")
end

return game
