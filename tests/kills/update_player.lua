-- Starts the game on whatever an earlier, killed run left: it must play one whole content version. With "finish" it
-- also waits for the update to be complete.
package.path = package.path .. ";" .. package.path:match("^[^?]*") .. "../play/lib/?.lua"
local AssetBundlesManager = import("OrvelEngine.ResourceSystem.AssetBundlesManager")
local game = require("game")

-- A killed run may not have kept its stepped clock, so a session can seem to end before it began.
allow_error("Session stop time is earlier than start time")

-- Downloads stall half-way for a moment, so that kills also land inside them. The frames last on the machine's clock
-- as the stall does, or a fast build's start-up would run out of time first.
real_time()
if args[1] ~= "finish" then
    services_switch("stall,seconds=1,after=20000,path=/com.orvel.merge/prod/google/res/")
end
game.start()
local version = AssetBundlesManager.ResourcesVersion
assert(version == "1.1.0.0" or version == "1.1.0.1", version)
if args[1] == "finish" then
    game.wait_for_scene("main_screen")
    assert(AssetBundlesManager.ResourcesVersion == "1.1.0.1", AssetBundlesManager.ResourcesVersion)
    local caption = find("Canvas/Play/Content/Caption"):GetComponent("Text").text
    assert(caption:find("Play level"), caption)
end
