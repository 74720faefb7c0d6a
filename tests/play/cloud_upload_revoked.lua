-- services
-- An upload of the device's progress over the cloud's copy whose token the services revoke while it is on its way:
-- the game renews its session and sends the copy again, so the cloud holds the device's progress, which a sign-in
-- offers next.
local accounts = require("accounts")
local game = require("game")
local wallet = require("wallet")

local ACCOUNT = "ann"

local close_windows = game.close_windows_for_a_while

local function sign_out()
    tap("Hud/Options")
    wait(0.8)
    tap("WinOptions/SignOut")
    wait(0.8)
    tap("Win2BtnDlg/Ok")
    wait(0.8)
    tap("WinOptions/CloseButton")
    wait(0.8)
end

--- Signs in again and waits for the choice between the two progresses; gives the Gold shown for the cloud's copy.
local function choice()
    accounts.sign_in("Google", ACCOUNT)
    wait_until(function() return try_find("WinSyncProgress/UseDevice") end, 300, "the choice of progress")
    wait(1)
    return find("WinSyncProgress/Cloud/Values/Gold"):GetComponent("Text").text:gsub("%D", "")
end

--- The uploads' answers since `from`, an index into the journal.
local function uploads(from)
    local statuses = {}
    for index, entry in ipairs(services_journal()) do
        if index > from and entry.method == "PUT" and entry.target:find("^/prod/asset") then
            statuses[#statuses + 1] = entry.status
        end
    end
    return statuses
end

real_time()
game.start()
game.wait_for_scene("main_screen")
close_windows()
game.service("Game.IPlayerGame").Level = 4
wallet.set("Gold", 777)
close_windows()
accounts.sign_in_and_upload("Google", ACCOUNT)
tap("WinOptions/CloseButton")
wait(0.8)

wallet.set("Gold", 888)
sign_out()
assert(choice() == "777", "the cloud holds the first upload")
local from = #services_journal()
-- The copy waits at the services while every token is revoked, and is then refused.
services_switch("stall,seconds=3,method=PUT,path=/prod/asset")
tap("WinSyncProgress/UseDevice")
wait(1)
services_switch("revoke")
wait_until(function()
    local answered = uploads(from)
    return answered[#answered] == 200
end, 60, "the upload sent again")
local answered = uploads(from)
assert(answered[1] == 401, "the first copy was refused: " .. table.concat(answered, " "))
wait_until(function() return not try_find("WinSaveLoadProgress") and not try_find("WinSyncProgress") end, 60,
    "the synchronisation to end")
wait(1)
close_windows()
wallet.expect("Gold", 888)

wallet.set("Gold", 999)
sign_out()
assert(choice() == "888", "the cloud holds the device's progress sent again")
