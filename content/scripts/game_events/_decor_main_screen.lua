-- What the main screens of the two picture events share, which each sees as `this`: the window that is due waits
-- while a reached stage waits for its piece to be chosen, and the play button opens the event's board.
return function(env, board_scene)
    --- Nothing comes over the picture while a reached stage waits for its piece to be chosen.
    function env.extern_OnActivate()
        local info = env.this.EventInfo
        if info and not env.this.IsChoicePending then
            info.GameEventMerge:TryShowWindow()
        end
    end

    function env.extern_OnClickPlay()
        env.this.ScenesManager:SwitchScene(board_scene)
    end
end
