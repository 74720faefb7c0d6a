-- The script of the events panel, which it sees as `this`: each button shows only while what it leads to is there.
local Container = import("OrvelEngine.Container")
local UpdateController = import("Game.UpdateSystem.GameResourcesUpdaterController")

--- The video button leads to the energy pack that a video pays for.
local VIDEO_GROUP = "Energy"

--- The service, or nil when this build runs without it.
local function service(name)
    local found, object = Container.TryGet(name)
    return found and object or nil
end

local function ads()
    local manager = service("Game.Ads.IGameAdManager")
    return manager and manager.Enabled and manager or nil
end

local function queued_chests()
    local boxes = service("Game.Types.LootBoxes.ILootBoxManager")
    return boxes and #boxes.Queued or 0
end

local function refresh()
    this.ChestButtonActive = queued_chests() > 0
    local manager = ads()
    this.btnVideoReward.Node:SetActive(manager ~= nil and manager.CanShowRewardedAd
        and service("Game.Bank.IBankManager") ~= nil)
    -- The home screen has a leaderboard tile of its own.
    this.LeadeboardButtonActive = false
    this.AppUpdateButton.Node:SetActive(UpdateController.IsAppUpdateAvailable and UpdateController.HasStorePage)
end

function extern_OnInit()
    this.AppUpdateButton:DisplayValue(false)
    this.btnVideoReward:DisplayValue(false)
    this.Node:Find("Chest"):GetComponent("OrvelButton").OnClick:AddListener(function()
        Container.Get("Game.Types.LootBoxes.ILootBoxManager"):OpenLootBoxes(function()
            refresh()
        end)
    end)
    refresh()
end

function extern_OnActivate()
    refresh()
end

function extern_OnDeactivate()
end

function extern_OnApplicationFocus()
    refresh()
end

function extern_OnClickVideoReward()
    Container.Get("Game.Bank.IBankManager"):OpenShop(VIDEO_GROUP, false, refresh)
end

function extern_OnAppUpdateClick()
    UpdateController.ShowAppUpdateWindow(UpdateController.IsAppUpdateForced)
end

function extern_OnClickGoldStarsLeaderboard()
    Container.Get("OrvelEngine.Windows.IWindowsManager"):OpenWindow("WinStarsLeaderboard")
end
