-- The windows of a synchronisation with the cloud, on a small screen: the choice between the two progresses with the
-- largest balances a player reaches, the wait, the offer to retry, the copy that could not be used and the copy of a
-- newer version. Every view is checked as `texts.check` does; `cloud_choice_texts.run(shots, prefix)` keeps a
-- screenshot of each in the folder `shots`, when given.
local ProgressAssetMetadata = import("Game.Cloud.Models.ProgressAssetMetadata")
local LocaleManager = import("LocaleManager")
local game = require("game")
local texts = require("texts")
local wallet = require("wallet")

local cloud_choice_texts = {}

function cloud_choice_texts.run(shots, prefix)
    local shot = texts.shooter(shots, prefix)
    game.start()
    game.wait_for_scene("main_screen")
    local windows = game.service("OrvelEngine.Windows.IWindowsManager")
    local function common(key)
        return LocaleManager.Instance:GetString("common", key)
    end
    local function show(name, ...)
        local arguments = table.pack(...)
        game.show_window(name, function() windows:OpenWindow(name, table.unpack(arguments, 1, arguments.n)) end)
    end

    -- The device's side with balances as wide as the counters above the board show, the cloud's wider still.
    game.service("Game.IPlayerGame").Level = 58
    wallet.set("Gold", 98765432)
    wallet.set("Diamonds", 12345678)
    local cloud = ProgressAssetMetadata()
    cloud.Level = 2147483647
    cloud.Diamonds = 999999999999
    cloud.Gold = 999999999999
    show("WinSyncProgress", cloud)
    local function card(side, value)
        return find("WinSyncProgress/" .. side .. "/Values/" .. value):GetComponent("Text").text
    end
    assert(card("Cloud", "Level") == "2147483647" and card("Device", "Level") == "58",
        "each card shows its own level: " .. card("Cloud", "Level") .. ", " .. card("Device", "Level"))
    shot("choice")

    show("WinWaiting", common("TRANSACTION_WAIT"))
    shot("waiting")
    show("Win2BtnDlg", common("TRANSACTION_ERROR"), common("BTN_RETRY"), common("BTN_CANCEL"))
    shot("retry")
    show("Win1BtnDlg", common("CLOUD_COPY_UNUSABLE"))
    shot("unusable")
    show("Win1BtnDlg", common("CLOUD_NEWER_VERSION"), common("BTN_DOWNLOAD"))
    shot("newer_version")
end

return cloud_choice_texts
