-- The script of the intro, which it sees as `this`: it plays the video with the music faded out, and leaves for the
-- main screen when the video ends or is skipped. Either way the intro counts as seen.
local AudioGroupManager = import("OrvelEngine.Audio.AudioGroupManager")
local Constants = import("Game.Constants")
local DataAccess = import("OrvelEngine.DataAccess")
local MusicPlayer = import("OrvelEngine.Audio.MusicPlayer")

local FADE = true

local item, player
local leaving = false

local function leave()
    if leaving then
        return
    end
    leaving = true
    DataAccess.Instance:GlobalValueSet(Constants.IntroSeenDbKeyName, 1)
    this.ScenesManager:SwitchScene(Constants.MainScreenSceneName)
end

function extern_OnInit()
    item = this.Node:FindDescendant("IntroVideo"):GetComponent("SceneItemVideo")
    player = item.VideoComponent
    player.OutputAudioMixerGroup = AudioGroupManager.Instance.Music.Group
    this.Node:FindDescendant("Skip"):GetComponent("OrvelTextButton").OnClick:AddListener(function()
        player:Cancel(true)
    end)
end

function extern_OnActivate()
    leaving = false
    item.OnAnimationComplete = function()
        leave()
    end
    MusicPlayer.Instance:SetMute(FADE, 0)
    if not player:Play() then
        leave()
    end
end

function extern_OnDeactivate()
    MusicPlayer.Instance:RestoreMuted(FADE)
end
