-- services
-- published
-- A download that fails ends in the retry dialog; Retry goes on from what is staged and installs the update. The
-- content on the device was whole, so the dialog also offers to go on without the update.
local AssetBundlesManager = import("OrvelEngine.ResourceSystem.AssetBundlesManager")
local Settings = import("Platform.Settings")
local game = require("game")

local shots = args[1]

expect_error("Can't download file")
services_switch("error,status=404,path=/com.orvel.merge/prod/google/res/")
wait_until(function()
    if try_find("WinConsent") then
        tap("WinConsent/Ok")
    end
    return try_find("Win2BtnDlg")
end, 600, "the retry dialog")
assert(log_count("Can't download file 'com.orvel.merge/prod/google/res/strings_") == 1)
assert(log_count("Updates are installed successfully.") == 0)
wait(1)
if shots then
    screenshot(shots .. "/retry_dialog.png")
end
assert(find("Win2BtnDlg/Cancel"))
assert(Settings.GetInt("DownloadRetryCount") == 0 and Settings.GetInt("DownloadId") == 0)
tap("Win2BtnDlg/Ok")
wait_until(function() return Settings.GetInt("DownloadId") == 1 end, 600, "the download's end")
-- The retry was counted while it ran, and the count is cleared once the download has ended.
assert(Settings.GetInt("DownloadRetryCount") == 0)
assert(log_count("Updates are downloaded successfully") == 1)

game.start()
game.wait_for_scene("main_screen")
assert(AssetBundlesManager.ResourcesVersion == "1.1.0.1", AssetBundlesManager.ResourcesVersion)
