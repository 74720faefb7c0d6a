-- Links of the game's own scheme, the gifts that they bring, and the local test messages whose buttons are links.
-- A gift waits in the gift queue until the main screen is free; the gift window then shows it, and its button claims.
local Container = import("OrvelEngine.Container")
local DeeplinkProvider = import("OrvelEngine.Marketing.DeeplinkProvider")
local GameDeeplinkHandler = import("Game.Marketing.GameDeeplinkHandler")
local GiftQueue = import("Game.Marketing.GiftQueue")
local loot_boxes = require("loot_boxes")
local LocaleManager = import("OrvelEngine.LocaleManager")
local Settings = import("Platform.Settings")
local TestInAppCampaigns = import("Game.Marketing.TestInAppCampaigns")

local links = {}

local provider, handler, messages
-- Looked up once: the check below runs each frame while a gift or a message waits for the main screen.
local scenes, windows
-- Set when a link or a message may have queued a gift or a chest, and when a test message may have come due (at the
-- start and at each new level), so that a quiet main screen asks nothing each frame.
local gifts_waiting = false
local chests_waiting = false
local messages_due = false
-- The custom action of the last link that asked for one, which waits, as a gift does, for the main screen to be
-- free: a link may come over the intro, the board, a window that asks to pay or a restart, where the player could
-- not go to its screen.
local action_waiting

local function note_gifts()
    gifts_waiting = true
    chests_waiting = true
end

function links.OnInit()
    messages = TestInAppCampaigns()
    provider = DeeplinkProvider()
    handler = GameDeeplinkHandler(provider, messages.Handler)
    Container.Register("OrvelEngine.Marketing.IDeeplinkProvider", provider)
    Container.Register("OrvelEngine.Marketing.IInAppMessagesHandler", messages.Handler)
    Container.Register("Game.Marketing.IGameDeeplinkHandler", handler)
    -- After the handler's own listeners, which queue the gifts.
    provider.OnDeepLinkEvent:AddListener(note_gifts)
    messages.Handler.OnButtonAction:AddListener(note_gifts)
end

function links.OnGameInitialized()
    scenes = Container.Get("OrvelEngine.IScenesManager")
    windows = Container.Get("OrvelEngine.Windows.IWindowsManager")
    provider:OneTimeInit()
    gifts_waiting = not GiftQueue.Empty
    messages_due = true
    Container.Get("Game.IPlayerGame").OnLevelChanged:AddListener(function()
        messages_due = true
    end)
end

local MAIN_SCREEN = "main_screen"

--- Whether the main screen is up and free, with no window open on it and no purchase asking the store to pay, whose
--- sheet lies over the windows.
local function main_screen_free()
    if scenes.IsLoading or scenes.CurSceneName ~= MAIN_SCREEN or windows:IsModalWindowOpened() then
        return false
    end
    local _, bank = Container.TryGet("Game.Bank.IBankManager")
    if bank and bank.HasActiveTransaction then
        return false
    end
    local scene = scenes:GetSceneObject(MAIN_SCREEN)
    return scene ~= nil and scene.InFocus
end

--- Shows the next gift, or a due test message, once the main screen is free. True when a window opened.
local function show_next()
    if not main_screen_free() then
        return false
    end
    if chests_waiting then
        -- A reward link's chests wait in their queue for the main screen, as those of a run that ended do.
        chests_waiting = false
        loot_boxes.hand_out(function() end)
        return true
    end
    if action_waiting then
        local action = action_waiting
        action_waiting = nil
        action()
        return true
    end
    if gifts_waiting then
        local gift = GiftQueue.GetNext()
        gifts_waiting = gift ~= nil
        if gift then
            local window = windows:OpenWindow("WinDeeplinkReward", gift)
            if window then
                window.onOkButton = function()
                    gift:Claim()
                    window:Close()
                end
                window.onClosed = function()
                    GiftQueue.Remove(gift.Id)
                end
                return true
            end
        end
    end
    messages_due = false
    return messages:ShowNext()
end

function links.OnUpdate()
    if scenes and (gifts_waiting or chests_waiting or messages_due or action_waiting) then
        show_next()
    end
end

function links.OnDestroy()
    if handler then
        handler:Dispose()
        provider:Dispose()
    end
end

--- A gift link asked for this copy to become a development build: the player decides, and it takes effect at the
--- next start.
function extern_ScheduleConvertToDevBuild()
    local strings = LocaleManager.Instance
    local window = Container.Get("OrvelEngine.Windows.IWindowsManager")
        :OpenWindow("Win2BtnDlg", strings:GetString("common", "DEV_BUILD_QUESTION"))
    if window then
        window.onOkButton = function()
            Settings.SetInt("SandboxMode", 1)
            window:Close()
        end
    end
end

--- The button of a test message, or a link, with a custom action. Its text is only ever compared, never run or
--- looked up. The action waits for the main screen.
local CUSTOM_ACTIONS = {
    open_collections = function()
        Container.Get("OrvelEngine.IScenesManager"):SwitchScene("collections")
    end,
}

function extern_OnInAppMessageButtonClick(text)
    local action = type(text) == "string" and rawget(CUSTOM_ACTIONS, text)
    if not action then
        return false
    end
    action_waiting = action
    return true
end

return links
