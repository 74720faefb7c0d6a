-- The walk's flows of content updates: the sample update installed at a start, and the next version over it.
local AssetBundlesManager = import("OrvelEngine.ResourceSystem.AssetBundlesManager")
local Settings = import("Platform.Settings")
local game = require("game")
local wallet = require("wallet")
local kit = require("walk_flows.kit")

local name, start_on_main, start_checked = kit.name, kit.start_on_main, kit.start_checked

local flows = {}

--- The sample content update, downloaded and installed at a start. Prepared offline, so that the
--- version before it is in place.
local UPDATED = "1.1.0.1"

--- The main screen on a content version, whole, with the gold the player had.
local function expect_version(version, gold)
    game.wait_for_scene("main_screen")
    assert(AssetBundlesManager.ResourcesVersion == version, AssetBundlesManager.ResourcesVersion)
    local caption = find("Canvas/Play/Content/Caption"):GetComponent("Text").text
    assert(caption:find("Play level"), caption)
    wallet.expect("Gold", tonumber(gold))
end

--- The play of a start that installs `version`, the save's gold kept.
local function play_install(version)
    return function(gold)
        -- Downloads go in real time, which the stepped frames would outrun.
        real_time()
        count_writes()
        game.start()
        expect_version(version, gold)
    end
end

--- The check of a start after an end within the installation of `version`, which plays it whole, `what` it is.
local function check_install(version, what)
    return function(gold)
        -- A killed run may not have kept its stepped clock, so a session can seem to end before it began.
        allow_error("Session stop time is earlier than start time")
        real_time()
        start_checked()
        expect_version(version, gold)
        print(("%s: %s is whole, and the progress kept"):format(name, what))
    end
end

flows.content_install = {
    -- Its downloads' threads go with the game's orderly end.
    ends_in_order = true,
    prepare = function()
        start_on_main()
        assert(AssetBundlesManager.ResourcesVersion ~= UPDATED, "updated before the flow")
        wallet.set("Gold", 777)
        return tostring(wallet.get("Gold"))
    end,
    play = play_install(UPDATED),
    check = check_install(UPDATED, "the update"),
}

--- A returning player's next content version over the one installed before: the walk serves a version after the
--- sample update that lists the same files, so that its installation only replaces the catalogue and the version file,
--- each through a backup of the one before. The next start plays the version before or the next one, whole.
local NEXT = UPDATED:gsub("%d+$", function(last) return tostring(tonumber(last) + 1) end)

flows.content_reinstall = {
    ends_in_order = true,
    prepare = function()
        real_time()
        game.start()
        expect_version(UPDATED, wallet.get("Gold"))
        wallet.set("Gold", 555)
        -- So that the next start looks for a newer version at once.
        Settings.DeleteKey("check_update_time")
        assert(Settings.Flush(), "the settings were not saved")
        return tostring(wallet.get("Gold"))
    end,
    play = play_install(NEXT),
    check = check_install(NEXT, "the next version"),
}

return flows
