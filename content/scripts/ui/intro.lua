-- The script of the intro, which it sees as `this`: it plays the video with the music faded out, and leaves for the
-- main screen when the video ends or is skipped. Either way the intro counts as seen.
local AudioGroupManager = import("OrvelEngine.Audio.AudioGroupManager")
local CameraEffects = import("OrvelEngine.CameraTools.CameraEffects")
local Constants = import("Game.Constants")
local DataAccess = import("OrvelEngine.DataAccess")
local MusicPlayer = import("OrvelEngine.Audio.MusicPlayer")
local Tween = import("Platform.Tween")
local Vector2 = import("Platform.Vector2")

local FADE = true
--- In the video's last second an iris closes on the picture, from beyond its corners (in picture heights) to nothing.
local IRIS_SECONDS = 1
local IRIS_OPEN = 0.6

local item, player
local leaving = false
--- The main camera's flashlight while the iris closes.
local iris

local function open_iris()
    if iris then
        iris.Enabled = false
        iris = nil
    end
end

local function close_iris()
    iris = CameraEffects.GetEffect("_mainCamera", "FlashlightEffect")
    iris.Position = Vector2(0.5, 0.5)
    iris.Radius = IRIS_OPEN
    iris.Enabled = true
    Tween.Value(this, IRIS_OPEN, 0, IRIS_SECONDS, function(radius)
        if iris then
            iris.Radius = radius
        end
    end)
end

local function leave()
    if leaving then
        return
    end
    leaving = true
    DataAccess.Instance:GlobalValueSet(Constants.IntroSeenDbKeyName, 1)
    this.ScenesManager:SwitchScene(Constants.MainScreenSceneName)
end

function extern_OnInit()
    -- Compiled now, while the intro loads, so that the iris's first frame pays only for drawing.
    CameraEffects.GetEffect("_mainCamera", "FlashlightEffect"):Prepare()
    item = this.Node:FindDescendant("IntroVideo"):GetComponent("SceneItemVideo")
    player = item.VideoComponent
    player.OutputAudioMixerGroup = AudioGroupManager.Instance.Music.Group
    this.Node:FindDescendant("Skip"):GetComponent("OrvelTextButton").OnClick:AddListener(function()
        player:Cancel(true)
    end)
end

function extern_OnActivate()
    leaving = false
    -- Cancelled, it was the scene that left: a switch elsewhere is under way.
    item.OnAnimationComplete = function(_, forced)
        if not forced then
            leave()
        end
    end
    MusicPlayer.Instance:SetMute(FADE, 0)
    if not player:Play() then
        leave()
    end
end

function extern_OnUpdate()
    -- The length is what the position is a share of.
    local progress = player.Progress
    if not iris and not leaving and player.IsPlaying and progress > 0
        and player.Current >= player.Current / progress - IRIS_SECONDS then
        close_iris()
    end
end

function extern_OnDeactivate()
    -- Only now, so that the closed iris stays through the fade.
    open_iris()
    MusicPlayer.Instance:RestoreMuted(FADE)
end
