-- What the two tournament events' scripts share, each seeing its runtime as `this`: the hooks of the event's run and
-- the finish, which runs once per run of the game. `open_finish_window(place, prize)` opens the event's own window of
-- the final place and prize, and gives it (or nothing when it could not open).
local Container = import("OrvelEngine.Container")

return function(env, open_finish_window)
    --- A second ending of the same tournament, or one that came while the final leaderboard could not be fetched,
    --- waits for the next start.
    local finishing = false

    --- Runs `action` on the main screen: at once when it is shown, else once it is. A tournament that ended while the
    --- game was closed is settled during start-up, before any window can open.
    local function on_main_screen(action)
        local found, scenes_manager = Container.TryGet("OrvelEngine.IScenesManager")
        if not found or scenes_manager.CurSceneName == "main_screen" then
            action()
            return
        end
        local done = false
        scenes_manager.OnSceneActivated:AddListener(function(scene)
            if not done and scene and scene.SceneName == "main_screen" then
                done = true
                action()
            end
        end)
    end

    local function complete()
        local info = env.this.GameEventInfo
        info:FinishTournament(env.this.winReward, function()
            info:CheckTournamentAvailability()
        end)
    end

    function env.extern_Initialize() end

    function env.extern_Activate()
        finishing = false
    end

    function env.extern_Start() end

    function env.extern_Stop()
        finishing = false
    end

    function env.extern_Complete() end

    function env.extern_OnTimeFinished()
        if finishing then
            return
        end
        finishing = true
        on_main_screen(function()
            env.this:HandleFinishWindow(function(fetched)
                if not fetched then
                    -- Offline: the event stays started and the finish is tried again at the next start.
                    return
                end
                local window = open_finish_window(env.this.winRank, env.this.winReward)
                if window then
                    window.onClosed = complete
                else
                    complete()
                end
            end)
        end)
    end
end
