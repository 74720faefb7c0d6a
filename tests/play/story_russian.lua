-- locale: ru_RU.UTF-8
-- A new player's first minutes in Russian: the intro, the opening conversation, the steps of the tutorial up to the
-- first order handed over, and the conversation that ends the first level. Every text that shows reads in Russian,
-- fits its box and is no key. `playtest tests/play/story_russian.lua FOLDER` also keeps a screenshot of each moment.
local Scenes = import("Platform.Scenes")
local board, game, story, texts = require("board"), require("game"), require("story"), require("texts")

local shots = args[1]

--- What is wrong with a text on show, or nil: besides what is wrong in any language, a key within a text or a word in
--- English. Numbers, signs and the item sprites' markup may stand in any language.
local function fault(label)
    local text = label.text
    if text:match("[A-Z][A-Z0-9]*_[A-Z0-9_]+") then
        return "is a key or a template"
    elseif text:gsub("<[^>]*>", ""):find("%a%a") then
        return "is in English"
    end
    return texts.fault(label)
end

local function check(moment)
    wait(0.5)
    local faults = {}
    for _, label in ipairs(Scenes.FindComponents("Text")) do
        local why = label.Node.ActiveInHierarchy and label.text ~= "" and fault(label)
        if why then
            faults[#faults + 1] = ("%s %s: %q"):format(label.Node.Path, why, label.text)
        end
    end
    assert(#faults == 0, moment .. ":\n" .. table.concat(faults, "\n"))
    if shots then
        screenshot(("%s/%s.png"):format(shots, moment))
    end
end

--- Reads a conversation to its end, checking each phrase once it stands whole.
local function read(name)
    local window = find("WinConversation")
    local phrase = 0
    while is_alive(window) do
        story.phrase()
        wait(1.5)
        phrase = phrase + 1
        check(("%s_%d"):format(name, phrase))
        story.next_phrase()
    end
end

--- Waits for a step, checks how it looks and gives its targets.
local function step(name)
    local targets = { story.expect_step(name) }
    check("step_" .. name)
    return table.unpack(targets)
end

game.start({ story = true, intro = true })
game.wait_for_scene("intro")
local player = find("intro/IntroVideo"):GetComponent("SceneItemVideo").VideoComponent
wait_until(function() return player.Current >= 5 end, 15, "the intro's second line")
check("intro")
key("back")
game.wait_for_scene("main_screen")

read("garden_start")
step("play")
tap("Play")
game.wait_for_scene(board.SCENE)

board.tap(step("emitter"))
board.tap(step("second_item"))
board.drag(step("merge"))
board.tap(step("hand_over"))

for _, item_key in ipairs(board.tasks()) do
    board.arrange { [31] = item_key }
    board.tap(board.task(item_key))
end
read("garden_first_orders")
