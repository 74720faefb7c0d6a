-- services
-- published
-- The next start plays the installed version and asks for no file.
local AssetBundlesManager = import("OrvelEngine.ResourceSystem.AssetBundlesManager")
local game = require("game")

game.start()
game.wait_for_scene("main_screen")
assert(AssetBundlesManager.ResourcesVersion == "1.1.0.1", AssetBundlesManager.ResourcesVersion)
for _, request in ipairs(services_journal()) do
    assert(not request.target:find("/res/"), request.target)
end
assert(log_count("was downloaded successfully") == 0)
