-- The script of the main screen, which it sees as `this`.
local Constants = import("Game.Constants")
local Container = import("OrvelEngine.Container")
local FadeScreen = import("OrvelEngine.FadeScreen")
local SoundPlayer = import("OrvelEngine.Audio.SoundPlayer")

local loot_boxes = require("loot_boxes")
local searches = require("searches")
local story = require("story")

local areas = Container.Get("Game.MergeGames.MergeGame.IAreaManager")
local progress = Container.Get("Game.MergeGames.MergeGame.IConversationController")
local windows = Container.Get("OrvelEngine.Windows.IWindowsManager")

--- From the activation until the progress made since the last visit has been shown.
local arriving = false
--- The fade has ended, and the progress is yet to start showing.
local uncovered = false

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

--- What the screen opened now would come up over the next one.
local function is_leaving()
    return this.ScenesManager.IsLoading or FadeScreen.Fading
end

local function finish_arriving(forced)
    arriving = false
    this.EventsEnabled = true
    if not forced then
        -- Otherwise it would be played again if the game were closed on this screen.
        progress:ResetAreaChanges()
        progress:ResetLevelChanges()
        if not is_leaving() then
            story.greet()
        end
    end
end

local function show_progress()
    if is_area_completed() then
        this.EventsEnabled = false
        SoundPlayer.Instance:Play("common:fanfare")
    end
    if not this:AnimateAreaProgress(finish_arriving) then
        finish_arriving(false)
    end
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

function extern_OnActivate()
    arriving, uncovered = true, false

    -- A completed area stays in view until its bar is full, also when the game was closed in between.
    local level = is_area_completed() and progress.PrevLevel or progress.CurLevel
    local shown = areas.BackgroundArea
    if not shown or shown.Index ~= areas:GetAreaIndexByLevel(level) then
        areas:LoadBackground(level)
    end
    show_area_name()

    this.Node:Find("Canvas/Search"):SetActive(progress.CurLevel >= SEARCH_LEVEL)

    if progress.CurLevel > Container.Get("Game.IBalanceInfoProvider").MergeGameLevelsCount then
        set_text("Play/Content/Caption", "BTN_ALL_DONE")
    end
end

function extern_AfterFadeOut()
    uncovered = true
end

function extern_OnUpdate()
    -- A window, or the opening of a chest, goes first.
    if not this.InFocus or is_leaving() then
        return
    end
    if uncovered then
        uncovered = false
        loot_boxes.hand_out(show_progress)
    elseif not arriving then
        windows:TryShowWindow()
    end
end

function extern_OnClickPlay()
    this.ScenesManager:SwitchScene(Constants.MergeGameSceneName)
end

function extern_OnClickCollections()
    this.ScenesManager:SwitchScene("collections")
end
