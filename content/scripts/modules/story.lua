-- The tutorial, and how it and the conversations greet the player on the main screen.
local Container = import("OrvelEngine.Container")
local Tutorial = import("Game.TutorialSystem.Tutorial")

local conversations = require("conversations")

local TUTORIAL = "Game.TutorialSystem.ITutorial"

local story = {}

function story.OnInit()
    Container.Register(TUTORIAL, Tutorial())
end

--- For the main screen as it comes up, with itself as `host`: readies what `greet` will show.
function story.prepare(host)
    conversations.prepare_before_level(Container.Get("Game.IPlayerGame").Level, host)
end

--- For the main screen, once it has nothing else to show.
function story.greet()
    local level = Container.Get("Game.IPlayerGame").Level
    conversations.before_level(level, function()
        local tutorial = Container.Get(TUTORIAL)
        if level == 1 and not tutorial.IsActive and not tutorial:IsCompleted("play") then
            tutorial:Show("play")
        elseif level >= 5 and not tutorial.IsActive and not tutorial:IsCompleted("search") then
            tutorial:Show("search")
        end
    end)
end

return story
