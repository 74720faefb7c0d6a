-- services
-- published
-- A new player's first start finds the sample content update, shows its check, download and installation on the
-- loading screen, restarts, and opens the village in the new version.
local AssetBundlesManager = import("OrvelEngine.ResourceSystem.AssetBundlesManager")
local game = require("game")

local shots = args[1]
local function shoot(name)
    if shots then
        screenshot(shots .. "/" .. name .. ".png")
    end
end

--- Waits for a log line, accepting the consent that a first start asks for.
local function until_logged(text, count, what)
    wait_until(function()
        if try_find("WinConsent") then
            tap("WinConsent/Ok")
        end
        return log_count(text) >= count
    end, 600, what)
end

-- The download stalls for a while, so that its progress can be seen. The stall lasts on the machine's clock, and so
-- do the frames meanwhile, or the waits below would run out first on a fast build.
real_time()
services_switch("stall,seconds=3,after=20000,path=/com.orvel.merge/prod/google/res/")

-- The first check only completes the installed version; the second looks for a newer one.
until_logged("Checking for updates", 2, "the check")
shoot("checking")
local checking_text = find("Screen/Info"):GetComponent("Text").text
until_logged("ResourcesInfo file was downloaded", 1, "the catalogue")
wait(1)
shoot("progress")
-- The installation is up for a frame or two, so its screen is taken by the first frame that shows its text.
local installing_shown = false
after_each_frame(function()
    local downloaded = log_count("Updates are downloaded successfully") > 0
    local info = not installing_shown and downloaded and try_find("Screen/Info")
    local text = info and info:GetComponent("Text").text
    if text and text ~= "" and text ~= checking_text then
        installing_shown = true
        shoot("installing")
    end
end)
until_logged("Updates are installed successfully.", 1, "the installation")

game.start()
game.wait_for_scene("main_screen")
assert(AssetBundlesManager.ResourcesVersion == "1.1.0.1", AssetBundlesManager.ResourcesVersion)
assert(log_count("Resources version: 1.1.0.1") > 0)
local caption = find("Canvas/Play/Content/Caption"):GetComponent("Text").text
assert(caption:find("Play level"), caption)
shoot("updated_main_screen")
