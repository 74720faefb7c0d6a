-- Writes down each hook that the events panel calls, in order.
calls = ""

local function note(name)
    return function()
        calls = calls .. name .. ";"
    end
end

extern_OnInit = note("init")
extern_OnActivate = note("activate")
extern_OnDeactivate = note("deactivate")
extern_OnApplicationFocus = note("focus")
extern_OnClickGoldStarsLeaderboard = note("leaderboard")
extern_OnAppUpdateClick = note("update")
extern_OnClickVideoReward = note("video")
