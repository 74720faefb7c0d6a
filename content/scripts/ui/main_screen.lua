-- The script of the main screen, which it sees as `this`.
local CameraEffects = import("OrvelEngine.CameraTools.CameraEffects")
local Constants = import("Game.Constants")
local Container = import("OrvelEngine.Container")
local DataAccess = import("OrvelEngine.DataAccess")
local FadeScreen = import("OrvelEngine.FadeScreen")
local GameEventType = import("Game.GameEvents.GameEventType")
local SoundPlayer = import("OrvelEngine.Audio.SoundPlayer")
local Time = import("Platform.Time")
local Tween = import("Platform.Tween")
local UpdateController = import("Game.UpdateSystem.GameResourcesUpdaterController")
local WinAreaRestored = import("Game.Windows.WinAreaRestored")

local conversations = require("conversations")
local loot_boxes = require("loot_boxes")
local offers = require("offers")
local searches = require("searches")
local story = require("story")

--- The cameras that are greyed while an area's completion is announced: the scene's, and that of this screen.
local GREYED_CAMERAS = { "_mainCamera", "_sceneUICamera" }

local areas = Container.Get("Game.MergeGames.MergeGame.IAreaManager")
local progress = Container.Get("Game.MergeGames.MergeGame.IConversationController")
local windows = Container.Get("OrvelEngine.Windows.IWindowsManager")
-- Kept, as the screen asks them every frame.
local scenes = this.ScenesManager
local get_window = windows.GetWindow
local is_modal_window_opened = windows.IsModalWindowOpened
local try_show_window = windows.TryShowWindow

--- From the activation until the progress made since the last visit has been shown.
local arriving = false
--- The fade has ended, and the progress is yet to start showing.
local uncovered = false
--- A merge event's window was shown here: a time-out leaves the chests of its unpaid stages, opened once it closes.
local event_chests_due = false

local function set_text(path, key)
    this.Node:Find("Canvas/" .. path):GetComponent("Text").text = this.Locale:GetString(key)
end

local function show_area_name()
    local area = areas.BackgroundArea
    if area then
        set_text("Areas/Content/AreaName", "area_" .. area.Id)
    end
end

local function is_area_completed()
    local in_area = areas:TryGetCurrentAreaProgress()
    local advanced = progress.PrevLevel > 0 and progress.PrevLevel < progress.CurLevel
    return advanced and (progress:IsAreaChanged() or not in_area)
end

--- What the screen opened now would come up over the next one. The frame's look at the loading may be handed in.
local function is_leaving(loading)
    if loading == nil then
        loading = scenes.IsLoading
    end
    return loading or FadeScreen.Fading
end

--- Templates decoded once this screen first has nothing to show, one a frame, so that the first opening of each only
--- builds it: the shop's is by far the largest of the windows', and the areas, the wheel and the options open from
--- this screen.
local PREPARED_WINDOWS = { "WinBank", "WinAreas", "WinFortuneWheel", "WinOptions" }
local prepared_count = 0

--- Seconds between two looks for a merge event's due window, which the clock alone can make due; counted in the frames
--- that could show it, however far apart they come.
local EVENT_WINDOW_SECONDS = 0.5
local event_window_wait = 0

--- A tutorial step points at something on this screen, which no window may cover.
local tutorial
local function is_tutorial_running()
    if not tutorial then
        local found, registered = Container.TryGet("Game.TutorialSystem.ITutorial")
        tutorial = found and registered or nil
    end
    return tutorial ~= nil and tutorial.IsActive
end

--- The window that a running merge event has due: its join, time-out or completion. One at a time. The merge events,
--- the only ones whose windows come due, are listed once, in the events manager's order, so that a look builds nothing.
local events
local merge_event_names
local function show_event_window()
    if not events then
        local found, registered = Container.TryGet("Game.GameEvents.IGameEventsManager")
        events = found and registered or nil
    end
    if not events then
        return false
    end
    if not merge_event_names then
        merge_event_names = {}
        for _, info in ipairs(events.RegisteredGameEvents) do
            if info:HasType(GameEventType.EventMerge) then
                merge_event_names[#merge_event_names + 1] = info.Name
            end
        end
    end
    for _, name in ipairs(merge_event_names) do
        local info = events:GetActiveEvent(name)
        if info and info.GameEventMerge:TryShowWindow() then
            event_chests_due = true
            return true
        end
    end
    return false
end

--- Once the arrival has been shown and nothing else is open, the merge events' windows, then the queued ones.
local function show_due_window()
    if is_modal_window_opened(windows) or is_tutorial_running() then
        return
    end
    if event_chests_due then
        event_chests_due = false
        loot_boxes.hand_out(function() end)
        return
    end
    event_window_wait = event_window_wait - Time.UnscaledDeltaTime
    -- Sums of rounded frame times still reach the whole.
    if event_window_wait <= 1e-4 then
        event_window_wait = EVENT_WINDOW_SECONDS
        if show_event_window() then
            return
        end
    end
    if not try_show_window(windows) and prepared_count < #PREPARED_WINDOWS then
        prepared_count = prepared_count + 1
        windows:PrepareWindow(PREPARED_WINDOWS[prepared_count])
    end
end

local function finish_arriving(forced)
    arriving = false
    this.EventsEnabled = true
    if not forced then
        local level_ended = progress.PrevLevel > 0 and progress.PrevLevel < progress.CurLevel
        -- Otherwise it would be played again if the game were closed on this screen. The level and the area are
        -- taken in by one save, that of the area: a game ended between two would come back to the new area's bar at
        -- the old area's count.
        progress:SetPrevLevel(progress.CurLevel)
        progress:ResetAreaChanges()
        if not is_leaving() then
            story.greet()
            if level_ended then
                offers.show_at_level_end()
            end
        end
    end
end

--- How long the screen stays grey: the fanfare and the start of its echo.
local FANFARE_SECONDS = 2
--- When, in that time, the renderer gets ready for the restoration.
local WARM_UP_SECONDS = 0.5
--- When, in a frame of its own, the restoration's video is read and its first frame decoded.
local PREPARE_SECONDS = 1

--- Set once the restoration of an area has been watched to its end or closed, so that a kill during it shows it again.
local function restored_key(area)
    return "area_restored_" .. area.Id
end

local function fill_bar()
    story.prepare(this)
    if not this:AnimateAreaProgress(finish_arriving) then
        finish_arriving(false)
    end
end

--- Windows that cover the screen's tiles and open none of its other windows. While one is open, the art of the others
--- is let go, as it is while the next scene loads; it is decoded again over frames once the screen shows again.
local COVERING_WINDOWS = { "WinConversation", "WinAreaRestored", "WinAreas" }
local window_art_held = false
--- From the fanfare of a finished area until its restoration's window opens: the grey screen opens no window, and its
--- restoration's video is decoded meanwhile.
local restoring = false

local function hold_window_art(held)
    if held == window_art_held then
        return
    end
    window_art_held = held
    local art = this.Node:Find("Canvas/WindowArt"):GetComponent("OrvelImageResLoader")
    if held then
        art:LoadResourcesAsync()
    else
        art:UnloadResources()
    end
end

local function is_covered(loading)
    if loading == nil then
        loading = scenes.IsLoading
    end
    if loading or restoring then
        return true
    end
    for _, name in ipairs(COVERING_WINDOWS) do
        if get_window(windows, name) then
            return true
        end
    end
    return false
end

--- The window that plays the area's restoration, once per area; then the bar fills.
local function show_restoration(area)
    local due = area and DataAccess.Instance:GlobalValueGet(restored_key(area), 0) == 0
    if due then
        -- Before the window decodes its pictures.
        hold_window_art(false)
    end
    local window = due and windows:OpenWindow("WinAreaRestored", area.Id)
    restoring = false
    -- The window holds its own video now, if it opened.
    WinAreaRestored.Release()
    if not window then
        fill_bar()
        return
    end
    window.onClosed = function()
        DataAccess.Instance:GlobalValueSet(restored_key(area), 1)
        fill_bar()
    end
end

local function show_progress()
    if not is_area_completed() then
        fill_bar()
        return
    end
    this.EventsEnabled = false
    local area = areas.BackgroundArea
    local function grey(on)
        for _, camera in ipairs(GREYED_CAMERAS) do
            CameraEffects.GetEffect(camera, "GrayscaleEffect").Enabled = on
        end
    end
    grey(true)
    local due = area and DataAccess.Instance:GlobalValueGet(restored_key(area), 0) == 0
    if due then
        -- The grey screen opens no window: the others' art goes before the renderer compiles for the restoration, and
        -- stays away until the restoration's window has closed.
        restoring = true
        hold_window_art(false)
    end
    SoundPlayer.Instance:Play("common:fanfare")
    -- The still grey screen has little to draw: the renderer gets ready for the restoration's video meanwhile.
    Tween.Wait(this, WARM_UP_SECONDS):OnComplete(function() WinAreaRestored.WarmUp() end)
    if due then
        -- Let go once the window opens, or with the screen if the player leaves first.
        Tween.Wait(this, PREPARE_SECONDS):OnComplete(function() WinAreaRestored.Prepare(this.Node, area.Id) end)
    end
    Tween.Wait(this, FANFARE_SECONDS):OnComplete(function()
        grey(false)
        show_restoration(area)
    end)
end

--- In units; the photo beside the options button.
local PHOTO_SIZE = 84

--- The photo of the player's social-network account, while one is linked.
local function request_picture()
    local found, facebook = Container.TryGet("OrvelEngine.Social.IFacebook")
    if found and facebook.IsLoggedIn and facebook.Profile then
        local picture = facebook.Profile.Picture
        picture:SetPreferedSize(PHOTO_SIZE, PHOTO_SIZE)
        picture:RequestPicture("")
    end
end

--- The searches open before level 5, also to a player who passed it before they came.
local SEARCH_LEVEL = 5

function extern_OnInit()
    conversations.before_opening = function()
        if this.Active then
            hold_window_art(false)
        end
    end
    this.Node:Find("Canvas/Search"):GetComponent("OrvelButton").OnClick:AddListener(function()
        if not is_leaving() then
            searches.enter()
        end
    end)
    areas.OnBackgroundChanged:AddListener(show_area_name)
    local found, facebook = Container.TryGet("OrvelEngine.Social.IFacebook")
    if found then
        -- A log-in made on this screen brings its photo at once.
        facebook.OnProfileLoaded:AddListener(function(loaded)
            if loaded then
                request_picture()
            end
        end)
    end
    request_picture()
end

--- Offers the newer application version that the store has, where there is a store page to open. It can be closed
--- until the skip window ends, unless the update is mandatory.
local function offer_app_update()
    if not UpdateController.HasStorePage then
        return
    end
    local skip = Container.Get("OrvelEngine.UpdateSystem.IAppUpdateSkipTimeChecker")
    UpdateController.ShowAppUpdateWindow(UpdateController.IsAppUpdateForced or not skip:CanSkip())
end

function extern_OnMessage(message)
    if message == "new_app_version" then
        offer_app_update()
    elseif message == "new_game_event" then
        event_window_wait = 0
    end
end

function extern_OnActivate()
    hold_window_art(not is_covered())
    arriving, uncovered = true, false
    event_window_wait = 0
    -- The gift of the update window is owed once the offered version runs.
    UpdateController.GrantAppUpdateReward()
    if UpdateController.FirstWindowShow and UpdateController.IsAppUpdateAvailable then
        offer_app_update()
    end

    -- A completed area stays in view until its bar is full, also when the game was closed in between.
    local level = is_area_completed() and progress.PrevLevel or progress.CurLevel
    local shown = areas.BackgroundArea
    if not shown or shown.Index ~= areas:GetAreaIndexByLevel(level) then
        areas:LoadBackground(level)
    end
    show_area_name()
    -- The conversation that may greet the player is readied during the fade; after a completed area, once its
    -- restoration has been shown, rather than held through it. The grey that announces the area is compiled now, as
    -- the screen loads, so that its first frame pays only for drawing.
    if is_area_completed() then
        for _, camera in ipairs(GREYED_CAMERAS) do
            CameraEffects.GetEffect(camera, "GrayscaleEffect"):Prepare()
        end
    else
        story.prepare(this)
    end

    this.Node:Find("Canvas/Search"):SetActive(progress.CurLevel >= SEARCH_LEVEL)

    if progress.CurLevel > Container.Get("Game.IBalanceInfoProvider").MergeGameLevelsCount then
        set_text("Play/Content/Caption", "BTN_ALL_DONE")
    end
end

function extern_OnDeactivate()
    restoring = false
    hold_window_art(false)
end

function extern_AfterFadeOut()
    uncovered = true
end

function extern_OnUpdate()
    local loading = scenes.IsLoading
    hold_window_art(not is_covered(loading))
    -- A window, or the opening of a chest, goes first.
    if not this.InFocus or is_leaving(loading) then
        return
    end
    if uncovered then
        uncovered = false
        loot_boxes.hand_out(show_progress)
    elseif not arriving then
        show_due_window()
    end
end

--- The nodes that this screen's lessons point at, by lesson; their popups stand by them.
local LESSON_TARGETS = { play = "Canvas/Play", search = "Canvas/Search" }

function extern_PlaceTutorialPopup(popup)
    popup:AddTarget(this.Node:Find(LESSON_TARGETS[popup.MessageId]))
end

function extern_OnClickPlay()
    scenes:SwitchScene(Constants.MergeGameSceneName)
end

function extern_OnClickCollections()
    scenes:SwitchScene("collections")
end
