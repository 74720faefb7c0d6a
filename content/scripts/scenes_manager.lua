-- How scenes come and go. `this` is the scene manager.
local Color = import("Color")
local LoadingScreenType = import("OrvelEngine.LoadingScreenType")

-- The player moves between these all the time, so they stay in memory.
local RESIDENT = { ui_windows = true, main_screen = true, merge_game = true }
-- A search plays in its scene and these two at once; they go with their chapter.
local SEARCH_PARTS = { ui_game_panel = true, garden_quest_items = true }

-- Of all other scenes, this many are kept; the one visited longest ago makes room.
MaxScenesInMemory = 2

-- A merge event's board goes as soon as another scene is shown, so that the next run of an event builds it afresh. A
-- close-up, such as a chest's opening, lies over the board and gives it back when it closes.
local EVENT_BOARDS = { event_merge1 = true, event_merge2 = true, event_merge3 = true }

this.OnSceneActivated:AddListener(function(scene)
    if this.IsCloseup then
        return
    end
    local shown = scene and scene.SceneName
    for name in pairs(EVENT_BOARDS) do
        if name ~= shown and this:TryGetSceneObject(name) then
            this:DestroyScene(name)
        end
    end
end)

-- An event's own screen goes once the player is back on the main screen or the main board: its backdrop and decor
-- are among the largest pictures of the game, and it is built again behind the fade when the player comes back to it.
local EVENT_SCREENS = { "event_merge1_ms", "event_merge2_ms", "event_merge3_ms", "event_boardgame_ms" }
local OUTSIDE_EVENTS = { main_screen = true, merge_game = true }

this.OnSceneActivated:AddListener(function(scene)
    if scene and OUTSIDE_EVENTS[scene.SceneName] then
        for _, name in ipairs(EVENT_SCREENS) do
            if this:TryGetSceneObject(name) then
                this:DestroyScene(name)
            end
        end
    end
end)

-- A chest's opening holds the chests' pictures and its backdrop, some 5 MiB, and chests come seldom: it goes once the
-- player is on another screen, rather than stay among the scenes kept, and loads again for the next chest.
local CHEST_OPENING = "lootbox_opening"

this.OnSceneActivated:AddListener(function(scene)
    if scene and scene.SceneName ~= CHEST_OPENING and not this.IsCloseup and this:TryGetSceneObject(CHEST_OPENING) then
        this:DestroyScene(CHEST_OPENING)
    end
end)

-- The intro is seen once, and its video holds two pictures of the screen's size: it goes once another scene is shown,
-- and loads again if the player asks for it from the options.
this.OnSceneActivated:AddListener(function(scene)
    if scene and scene.SceneName ~= "intro" and this:TryGetSceneObject("intro") then
        this:DestroyScene("intro")
    end
end)

function extern_IsAutoDestroy(scene_name)
    return not RESIDENT[scene_name] and not SEARCH_PARTS[scene_name]
end

-- A scene loads in a few frames, behind the fade.
function extern_GetLoadingScreenType()
    return LoadingScreenType.None
end

function extern_IsFade()
    return true
end

function extern_GetFadeTime()
    return 0.15
end

function extern_GetFadeColor()
    return Color(1, 0.98, 0.94, 1)
end
