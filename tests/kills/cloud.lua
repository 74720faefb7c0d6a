-- The player of tests/kills/cloud_run, against the local services.
--
--   upload SIGNAL    plays on one device to a progress of its own, signs in with Google and uploads it, then writes it
--                    to SIGNAL
--   restore SIGNAL   starts afresh on a second device, signs in to the same account, writes its own progress to
--                    SIGNAL as the choice between the two shows and takes the cloud's, then plays on until it is killed
--   check SIGNAL     starts on the second device's data folder and expects the save whole, and one progress or the
--                    other: the cloud's once the restore got through, or the device's own, from which the player takes
--                    the cloud's again
--   upload_again SIGNAL  on the first device, signed in, earns more Gold, signs out and in again, writes the new
--                    balance to SIGNAL as the choice between the two shows and keeps the device's, which uploads it,
--                    then plays on until it is killed
--   check_upload SIGNAL  starts on that data folder and expects the save whole with the new balance, and the cloud to
--                    hold one whole copy, the old or the new, which the player then takes
--   sign_in SIGNAL   starts afresh on a second device, writes its own progress to SIGNAL and signs in to the same
--                    account, then plays on with the choice between the two open until it is killed
--   check_sign_in SIGNAL  starts on that data folder and expects the save whole with the device's progress and the
--                    player signed out, since they never chose between the two, so that no upload of this device's
--                    goes over the cloud's copy; signed in again, the player takes the cloud's
package.path = package.path .. ";" .. package.path:match("^[^?]*") .. "../play/lib/?.lua"

local accounts = require("accounts")
local game = require("game")
local saves = require("saves")
local wallet = require("wallet")

local ACCOUNT = "ann"
--- The first device's progress.
local LEVEL, GOLD = 4, 777

local role, file = args[1], args[#args]

local function progress()
    return saves.query([[SELECT GROUP_CONCAT(name || '=' || value, ' ') FROM
        (SELECT name, value FROM g_values WHERE name IN ('player_level', 'gold') ORDER BY name)]])
end

local close_windows = game.close_windows_for_a_while

local function start()
    game.start()
    game.wait_for_scene("main_screen")
    close_windows()
end

--- Signs in on a device whose progress differs from the cloud's, and takes the cloud's. Returns once it has been
--- asked for.
local function take_the_cloud(before_taking)
    accounts.sign_in("Google", ACCOUNT)
    -- The game's frames run faster than the real time in which the services answer.
    local use = wait_until(function() return try_find("WinSyncProgress/UseCloud") end, 300, "the choice of progress")
    wait(1)
    before_taking()
    tap(use)
end

--- Waits for the restart that brings the cloud's progress.
local function restored()
    wait_until(function()
        local player = game.service("Game.IPlayerGame")
        return player and player.Level == LEVEL and game.scene() ~= ""
    end, 300, "the cloud's progress")
    start()
end

--- Signs out through the options, when signed in.
local function sign_out()
    tap("Hud/Options")
    wait(0.8)
    if try_find("WinOptions/SignOut") then
        tap("WinOptions/SignOut")
        wait(0.8)
        tap("Win2BtnDlg/Ok")
        wait(0.8)
    end
    tap("WinOptions/CloseButton")
    wait(0.8)
end

--- The Gold that the choice shows for the copy in the cloud.
local function cloud_gold()
    return find("WinSyncProgress/Cloud/Values/Gold"):GetComponent("Text").text:gsub("%D", "")
end

if role == "upload" then
    start()
    game.service("Game.IPlayerGame").Level = LEVEL
    wallet.set("Gold", GOLD)
    close_windows()
    accounts.sign_in_and_upload("Google", ACCOUNT)
    saves.signal(file, progress())
elseif role == "restore" then
    start()
    local own = progress()
    assert(own ~= saves.read(file .. ".cloud"), "the second device starts with the first one's progress")
    -- The cloud's copy comes a second late, so that kills land before, during and after the replacement.
    services_switch("stall,seconds=1,path=/prod/asset/blob")
    take_the_cloud(function()
        saves.signal(file, own)
        -- The restore starts here, for a killer that ends it at one of its writes.
        count_writes()
    end)
    while true do
        wait(0.05)
    end
elseif role == "check" then
    local own, cloud = saves.read(file), saves.read(file .. ".cloud")
    -- A kill before the restart may leave the session's clock standing before its start.
    allow_error("Session stop time is earlier than start time")
    start()
    saves.expect_intact("")
    local now = progress()
    if now == own then
        take_the_cloud(function() end)
        restored()
        assert(progress() == cloud, ("after a restore taken again the save holds %s, not %s"):format(progress(), cloud))
        print("the restore was cut short, and taken again")
    else
        assert(now == cloud, ("the save holds %s, which is neither the device's %s nor the cloud's %s"):format(now, own,
            cloud))
        print("the restore got through")
    end
    assert(wallet.get("Gold") == GOLD and game.service("Game.IPlayerGame").Level == LEVEL, "the cloud's progress shown")
elseif role == "upload_again" then
    start()
    wallet.set("Gold", GOLD + 111)
    sign_out()
    accounts.sign_in("Google", ACCOUNT)
    local keep = wait_until(function() return try_find("WinSyncProgress/UseDevice") end, 300, "the choice of progress")
    wait(1)
    assert(cloud_gold() == tostring(GOLD), "the cloud holds the first upload: " .. cloud_gold())
    saves.signal(file, tostring(GOLD + 111))
    -- The upload starts here, for a killer that ends it at one of its writes.
    count_writes()
    tap(keep)
    while true do
        wait(0.05)
    end
elseif role == "check_upload" then
    allow_error("Session stop time is earlier than start time")
    start()
    saves.expect_intact("")
    local own = saves.read(file)
    wallet.expect("Gold", tonumber(own))
    sign_out()
    accounts.sign_in("Google", ACCOUNT)
    wait_until(function() return try_find("WinSyncProgress/UseCloud") end, 300, "the choice of progress")
    wait(1)
    local cloud = cloud_gold()
    assert(cloud == own or cloud == tostring(GOLD),
        ("the cloud holds %s Gold, neither the old %d nor the new %s"):format(cloud, GOLD, own))
    tap("WinSyncProgress/UseCloud")
    restored()
    wallet.expect("Gold", tonumber(cloud))
    print(cloud == own and "the upload got through" or "the upload was cut short")
elseif role == "sign_in" then
    start()
    saves.signal(file, progress())
    -- The sign-in starts here, for a killer that ends it at one of its writes.
    count_writes()
    accounts.sign_in("Google", ACCOUNT)
    wait_until(function() return try_find("WinSyncProgress/UseCloud") end, 300, "the choice of progress")
    while true do
        wait(0.05)
    end
elseif role == "check_sign_in" then
    local own, cloud = saves.read(file), saves.read(file .. ".cloud")
    allow_error("Session stop time is earlier than start time")
    start()
    saves.expect_intact("")
    assert(progress() == own, ("the save holds %s, not the device's own %s"):format(progress(), own))
    tap("Hud/Options")
    wait(0.8)
    local signed_in = try_find("WinOptions/SignOut") ~= nil
    tap("WinOptions/CloseButton")
    wait(0.8)
    assert(not signed_in, "the start kept a sign-in whose choice of progress was never made")
    take_the_cloud(function() end)
    restored()
    assert(progress() == cloud, ("after the sign-in taken again the save holds %s, not %s"):format(progress(), cloud))
else
    error("unknown role " .. tostring(role))
end
