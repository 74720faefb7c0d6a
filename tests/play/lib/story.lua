-- Watching the tutorial and the conversations, in a game that was started with `game.start({ story = true })`.
local game = require("game")

local story = {}

function story.tutorial()
    return game.service("Game.TutorialSystem.ITutorial")
end

--- The name of the tutorial step on screen, or nil.
function story.step()
    local step = story.tutorial().CurrentEntity
    return step and step.Name
end

--- Waits for a step, and gives what its hand points at.
function story.expect_step(name)
    wait_until(function() return story.step() == name end, 5, "the tutorial step '" .. name .. "'")
    wait(0.5)
    assert(not find("tutorial_popup/Message"):GetComponent("Text").Overflows, name .. " does not fit its popup")
    return table.unpack(story.tutorial().CurrentEntity.Animations[1].Targets)
end

--- Waits for a conversation, and gives the phrase on screen.
function story.phrase()
    wait_until(function() return find("WinConversation"):GetComponent("WinConversation").Interactive end, 5)
    return find("WinConversation/Speech"):GetComponent("Text").text
end

--- Taps until the next phrase is on screen, or the conversation is over.
function story.next_phrase()
    story.phrase()
    for _ = 1, 2 do
        local window, speech = find("WinConversation"), find("WinConversation/Speech"):GetComponent("Text")
        local shown = speech.text
        assert(not speech.Overflows, shown)
        wait(0.25)
        tap(speech)
        wait(0.3)
        if not is_alive(window) or story.phrase() ~= shown then
            return
        end
    end
    error("the conversation does not go on")
end

--- Reads one conversation to its end.
function story.read()
    local window = find("WinConversation")
    while is_alive(window) do
        story.next_phrase()
    end
end

function story.skip()
    story.phrase()
    tap("WinConversation/Skip")
    wait(0.4)
end

return story
