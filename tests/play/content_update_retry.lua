-- services
-- published
-- A download that fails ends in the retry dialog; Retry goes on from what is staged and installs the update. The
-- content on the device was whole, so the dialog also offers to go on without the update.
local AssetBundlesManager = import("OrvelEngine.ResourceSystem.AssetBundlesManager")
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
tap("Win2BtnDlg/Ok")

game.start()
game.wait_for_scene("main_screen")
assert(AssetBundlesManager.ResourcesVersion == "1.1.0.1", AssetBundlesManager.ResourcesVersion)
