-- When the story's conversations are played. Their phrases are in strings/LANGUAGE/conversations/.
--
-- A conversation counts as seen once its window has closed, so one that was cut short by quitting is played again.
local Constants = import("Game.Constants")
local Container = import("OrvelEngine.Container")
local Conversation = import("Game.Conversation")
local DataAccess = import("OrvelEngine.DataAccess")
local WinConversation = import("Game.Windows.WinConversation")

--- In order. Each comes `before` a level, on the main screen, or `after` the last order of one, on the board. With
--- `shows_item`, what was handed over is shown in place of a picture.
local STORY = {
    { name = "garden_start", before = 1 },
    { name = "garden_first_orders", after = 1, shows_item = true },
    { name = "garden_fountain", after = 4, shows_item = true },
    { name = "garden_shed", before = 5 },
    { name = "garden_painter", after = 7, shows_item = true },
    { name = "garden_end", after = 10 },
    { name = "bakery_start", before = 11 },
    { name = "bakery_oven", after = 13, shows_item = true },
    { name = "bakery_recipe", after = 17, shows_item = true },
    { name = "bakery_end", after = 20 },
    { name = "harbour_start", before = 21 },
    { name = "harbour_pier", after = 23, shows_item = true },
    { name = "harbour_lamp", after = 27, shows_item = true },
    { name = "harbour_end", after = 30 },
    { name = "finale", before = 31 },
}

--- The moment of the last conversation seen. Moments count two to a level: its start, then its end.
local PROGRESS = "story_progress"

local function moment_of(scene)
    return scene.before and 2 * scene.before or 2 * scene.after + 1
end

--- The first conversation from one moment to another that has not been seen. The story can be switched off remotely.
local function find_unseen(first, last)
    if Container.Get("Game.IGameRemoteConfig"):GetIntValue(Constants.RemoteConfigStoryShowKey) == 0 then
        return nil
    end
    local seen = DataAccess.Instance:GlobalValueGet(PROGRESS, 0)
    for _, scene in ipairs(STORY) do
        local moment = moment_of(scene)
        if moment > seen and moment >= first and moment <= last then
            return scene
        end
    end
end

local conversations = {}

--- Called just before a conversation's window opens, so that the screen it covers can let go of what it then need
--- not hold before the window's pictures are decoded.
conversations.before_opening = nil

local function conversation_of(scene)
    return Conversation(scene.name, Constants.ConversationLocaleResGroup)
end

local function play(scene, item_sprite, item_name, on_end)
    if conversations.before_opening then
        conversations.before_opening()
    end
    local window = Container.Get("OrvelEngine.Windows.IWindowsManager")
        :OpenWindow("WinConversation", item_sprite or "", item_name or "")
    local function finish()
        DataAccess.Instance:GlobalValueSet(PROGRESS, moment_of(scene))
        on_end()
    end
    if not window then
        finish()
        return
    end
    window.onClosed = finish
    window:SetConversation(conversation_of(scene))
end

local function prepare(scene, host)
    if scene then
        WinConversation.Prepare(host, conversation_of(scene))
    end
end

--- Plays what leads up to a level, and the end of the one before if that was missed. Then calls `on_end`, at once
--- when there is nothing to play.
function conversations.before_level(level, on_end)
    local scene = find_unseen(moment_of { after = level - 1 }, moment_of { before = level })
    if scene then
        play(scene, nil, nil, function() conversations.before_level(level, on_end) end)
    else
        on_end()
    end
end

--- Decodes, over the frames to come, what the first conversation that `before_level` would play opens with, so that
--- its window shows it at once. It is held until that conversation plays, or the `host` scene goes.
function conversations.prepare_before_level(level, host)
    prepare(find_unseen(moment_of { after = level - 1 }, moment_of { before = level }), host)
end

--- The same for the end of a level, before its last order has been handed over.
function conversations.prepare_after_level(level, host)
    local moment = moment_of { after = level }
    prepare(find_unseen(moment, moment), host)
end

--- The same for the end of a level, whose last order asked for the item with that sprite key and name.
function conversations.after_level(level, item_sprite, item_name, on_end)
    local moment = moment_of { after = level }
    local scene = find_unseen(moment, moment)
    if not scene then
        on_end()
    elseif scene.shows_item then
        play(scene, item_sprite, item_name, on_end)
    else
        play(scene, nil, nil, on_end)
    end
end

return conversations
