-- The areas, the progress through them that the player has seen, and the music and ambience behind every screen.
local AmbientPlayer = import("OrvelEngine.Audio.AmbientPlayer")
local AreaManager = import("Game.MergeGames.MergeGame.AreaManager")
local Container = import("OrvelEngine.Container")
local ConversationController = import("Game.MergeGames.MergeGame.ConversationController")
local MusicPlayer = import("OrvelEngine.Audio.MusicPlayer")

local THEME = "village"
local VOLUME, LOOP, FADE = 1, true, true

local areas = {}
local manager, ambience

--- The player hears the area that is on the screen.
local function follow_background()
    local area = manager.BackgroundArea
    if not area or area.Id == ambience then
        return
    end
    if ambience then
        AmbientPlayer.Instance:Stop(ambience, FADE)
    end
    ambience = area.Id
    AmbientPlayer.Instance:Play(ambience, VOLUME, LOOP, FADE)
end

function areas.OnInit()
    manager = AreaManager()
    Container.Register("Game.MergeGames.MergeGame.IAreaManager", manager)
    Container.Register("Game.MergeGames.MergeGame.IConversationController", ConversationController())
end

function areas.OnGameInitialized()
    MusicPlayer.Instance:Play(THEME, VOLUME, LOOP, FADE)
    manager.OnBackgroundChanged:AddListener(follow_background)
    follow_background()
end

return areas
