-- What the two tournament events' scripts share, each seeing its runtime as `this`: the hooks of the event's run and
-- the finish, which runs once per run of the game. `open_finish_window(place, prize)` opens the event's own window of
-- the final place and prize, and gives it (or nothing when it could not open).
local Container = import("OrvelEngine.Container")
local Tween = import("Platform.Tween")

--- How often a finish that waits for the main screen looks for it.
local MAIN_SCREEN_POLL_SECONDS = 0.5

return function(env, open_finish_window)
    --- Set while a finish is on its way, so that a second ending of the same tournament does not open a second window.
    --- A finish whose final leaderboard could not be fetched clears it: the next time-out or the tournament window
    --- tries again in the same run.
    local finishing = false

    --- Runs `action` on the main screen: at once when it is shown, else once it is. A tournament that ended while the
    --- game was closed is settled during start-up, before any window can open. The main screen comes back by a switch
    --- or from under a close-up, such as a box's opening, which no activation announces: it is looked for a few times
    --- a second.
    local function on_main_screen(action)
        local found, scenes_manager = Container.TryGet("OrvelEngine.IScenesManager")
        local function shown()
            return not found or (not scenes_manager.IsLoading and scenes_manager.CurSceneName == "main_screen")
        end
        local function look()
            if shown() then
                action()
                return
            end
            Tween.Wait(env.this, MAIN_SCREEN_POLL_SECONDS):UseUnscaledTime():OnComplete(look)
        end
        look()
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
                    -- The event stays started; the next time-out tries the finish again.
                    finishing = false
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
