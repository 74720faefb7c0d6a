-- services
-- published
-- In signed mode every catalogue and resource request carries a policy that the service verifies. A policy the
-- service refuses is renewed, and the update is still installed.
local AssetBundlesManager = import("OrvelEngine.ResourceSystem.AssetBundlesManager")
local Settings = import("Platform.Settings")
local game = require("game")

-- A policy expires an hour after it is made, by the game's clock; the service must read the same time.
services_move_clock(os.time() - services_time())
local key = services_sign()
Settings.SetString("ContentKeyPairId", key.key_pair_id)
Settings.SetString("ContentEncipheredKey", key.enciphered_key)
services_switch("policy,path=/com.orvel.merge/prod/google/res/")

wait_until(function()
    if try_find("WinConsent") then
        tap("WinConsent/Ok")
    end
    return log_count("Updates are installed successfully.") == 1 or log_count("Update failed") > 0
end, 600, "the update's install")

assert(log_count("Update failed") == 0)

-- Every catalogue and resource request was signed; the one refused was asked again with a new policy.
local refused, signed, renewed = nil, 0, false
for _, request in ipairs(services_journal()) do
    local path, policy = request.target:match("^([^?]*)%?Policy=([^&]*)&")
    if request.target:find("/res/", 1, true) or request.target:find("/__info.json", 1, true) then
        assert(path and request.target:find("&Key-Pair-Id=TESTKEYPAIR01", 1, true), request.target)
        signed = signed + 1
        if request.status == 403 then
            assert(not refused, "a second refusal: " .. path)
            refused = {path = path, policy = policy}
        else
            assert(request.status == 200 or request.status == 206, path .. " " .. request.status)
            renewed = renewed or (refused and refused.path == path and refused.policy ~= policy)
        end
    end
end
assert(refused and renewed and signed >= 3, signed .. " signed requests")
assert(not try_find("Win2BtnDlg"))

game.start()
game.wait_for_scene("main_screen")
assert(AssetBundlesManager.ResourcesVersion == "1.1.0.1", AssetBundlesManager.ResourcesVersion)
