-- services
-- published
-- A catalogue that arrives damaged is refused: nothing is fetched for it, and the installed version plays on.
local AssetBundlesManager = import("OrvelEngine.ResourceSystem.AssetBundlesManager")
local game = require("game")

-- Cut short, it is neither JSON nor an archive.
expect_error("Unable open buffer")
expect_error("Can't unpack ResourcesInfo file from zip!")
services_switch("damaged,path=/com.orvel.merge/prod/google/1.1.0.1/")
game.start()
game.wait_for_scene("main_screen")
assert(AssetBundlesManager.ResourcesVersion == "1.1.0.0", AssetBundlesManager.ResourcesVersion)
for _, request in ipairs(services_journal()) do
    assert(not request.target:find("/res/"), request.target)
end
local caption = find("Canvas/Play/Content/Caption"):GetComponent("Text").text
assert(caption == "Level 1", caption)
