-- The events script. The manager (`this`) asks it which events are active and available, and calls extern_Update
-- whenever an event becomes available or finishes; it then activates each available event that is not running.
local Container = import("OrvelEngine.Container")
local EventState = import("OrvelEngine.GameEvents.EventState")
local GameEventType = import("Game.GameEvents.GameEventType")
local Tween = import("Platform.Tween")

--- How often the merge events' schedule is asked whether the next event may begin.
local POLL_SECONDS = 60

--- An activation can make another event available, which calls extern_Update again from inside this one: that call
--- only asks for one more round.
local updating = false
local again = false

local function activate_available()
    for _, info in ipairs(this.RegisteredGameEvents) do
        if info.State == EventState.Inactive and info.IsAvailable then
            this:ActivateEvent(info)
        end
    end
end

--- The merge events learn of their turn only when asked; a true answer comes back here through extern_Update.
local function poll()
    if updating then
        return
    end
    for _, info in ipairs(this.RegisteredGameEvents) do
        if info.State == EventState.Inactive and info:HasType(GameEventType.EventMerge) then
            info:CheckAvailability()
        end
    end
end

local function poll_every_minute()
    Tween.Wait(this, POLL_SECONDS):UseUnscaledTime():OnComplete(function()
        poll()
        poll_every_minute()
    end)
end

function extern_OnInit()
    local found, scenes = Container.TryGet("OrvelEngine.IScenesManager")
    if found then
        scenes.OnSceneActivated:AddListener(function(scene)
            if scene and scene.SceneName == "main_screen" then
                poll()
            end
        end)
    end
    poll_every_minute()
end

function extern_Update()
    if updating then
        again = true
        return
    end
    updating = true
    local ok, failure
    repeat
        again = false
        ok, failure = pcall(activate_available)
    until not ok or not again
    updating = false
    if not ok then
        error(failure, 0)
    end
end

function extern_IsEventActive(info)
    return info.State ~= EventState.Inactive
end

function extern_IsEventAvailable(info)
    return info.IsAvailable
end
