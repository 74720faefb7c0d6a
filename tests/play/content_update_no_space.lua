-- services
-- published
-- disk: 120m
-- A download that fails on a device with less room than an update needs ends in the no-space dialog; once space is
-- freed, Retry installs the update. (A disk filled to the last byte stops the game itself, since its saves fail.)
local AssetBundlesManager = import("OrvelEngine.ResourceSystem.AssetBundlesManager")
local game = require("game")

local shots = args[1]
local data = services_store():gsub("%.services/store$", "")
--- Less than the 8 MiB that the updater keeps free, and enough for the saves and the log meanwhile.
local LEFT_FREE = 4 * 1024 * 1024
local BLOCK = string.rep("x", 1024 * 1024)

-- The resources fail on the service until the device is nearly full, after the start's own space check has passed.
expect_error("Can't download file")
services_switch("error,status=404,count=1000,path=/com.orvel.merge/prod/google/res/")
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

-- Within this one step nothing else writes: the margin is held by a file of its own until the filler stops.
local function write_until_full(path, limit)
    local file = assert(io.open(path, "wb"))
    local written = 0
    while (not limit or written < limit) and file:write(BLOCK) and file:flush() do
        written = written + #BLOCK
    end
    file:close()
end
write_until_full(data .. "/margin", LEFT_FREE)
write_until_full(data .. "/filler")
assert(os.remove(data .. "/margin"))

wait_until(function()
    consent()
    return try_find("Win2BtnDlg")
end, 600, "the failure dialog")
wait(1)
if shots then
    screenshot(shots .. "/no_space_dialog.png")
end
local message = find("Win2BtnDlg"):GetComponentInChildren("Text").text
assert(message == import("LocaleManager").Instance:GetString("preload", "NO_SPACE_ERROR"), message)
assert(os.remove(data .. "/filler"))
services_clear()
tap("Win2BtnDlg/Ok")
wait_until(function() return log_count("Updates are installed successfully.") == 1 end, 600, "the install")
game.start()
game.wait_for_scene("main_screen")
assert(AssetBundlesManager.ResourcesVersion == "1.1.0.1", AssetBundlesManager.ResourcesVersion)
