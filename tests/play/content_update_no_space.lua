-- services
-- published
-- disk: 120m
-- A download that fills the disk ends in the no-space dialog; once space is freed, Retry installs the update.
local AssetBundlesManager = import("OrvelEngine.ResourceSystem.AssetBundlesManager")
local game = require("game")

local shots = args[1]
local data = services_store():gsub("%.services/store$", "")
-- The resources wait on the service while the disk fills up, after the start's own space check has passed.
services_switch("stall,seconds=3,path=/com.orvel.merge/prod/google/res/")
local function consent()
    if try_find("WinConsent") then
        tap("WinConsent/Ok")
    end
end
wait_until(function()
    consent()
    local staged = io.open(data .. "/Updates/__info.json", "rb")
    if staged then
        staged:close()
    end
    return staged ~= nil
end, 600, "the staged catalogue")
local filler = assert(io.open(data .. "/filler", "wb"))
local block = string.rep("x", 1024 * 1024)
while filler:write(block) and filler:flush() do
end
filler:close()

allow_error("SqliteConnection")
allow_error("LogWriter")
allow_error("No space left on device")
wait_until(function()
    consent()
    return try_find("Win2BtnDlg")
end, 600, "the failure dialog")
assert(log_count("No space left on device") > 0)
wait(1)
if shots then
    screenshot(shots .. "/no_space_dialog.png")
end
local message = find("Win2BtnDlg"):GetComponentInChildren("Text").text
assert(message:find("not enough space", 1, true), message)
assert(os.remove(data .. "/filler"))
tap("Win2BtnDlg/Ok")
wait_until(function() return log_count("Updates are installed successfully.") == 1 end, 600, "the install")
game.start()
game.wait_for_scene("main_screen")
assert(AssetBundlesManager.ResourcesVersion == "1.1.0.1", AssetBundlesManager.ResourcesVersion)
