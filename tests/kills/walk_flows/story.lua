-- The walk's flows of the story: the opening conversation, the first level's lessons and its end, and the main
-- screen's welcome of a finished area.
local DataAccess = import("OrvelEngine.DataAccess")
local board = require("board")
local game = require("game")
local home = require("home")
local saves = require("saves")
local story = require("story")
local kit = require("walk_flows.kit")

local name, file, start_on_main, start_checked = kit.name, kit.file, kit.start_on_main, kit.start_checked
local start_checked_on_main = kit.start_checked_on_main

local flows = {}

--- The lessons of the first level, in the order that they come.
local FIRST_LESSONS = { "emitter", "second_item", "merge", "hand_over" }

local function lessons_left()
    for _, lesson in ipairs(FIRST_LESSONS) do
        if not story.tutorial():IsCompleted(lesson) then
            return true
        end
    end
    return false
end

--- A new player's game, as it stands after a start: the conversation, if it was not seen, read; then the board.
--- The conversation comes back exactly when it had not been recorded as seen, and the step that leads to the board
--- exactly when it had not been completed.
local function start_story_on_board()
    game.start({ story = true })
    saves.expect_intact("")
    local seen = DataAccess.Instance:GlobalValueGet("story_progress", 0) > 0
    local played = story.tutorial():IsCompleted("play")
    wait(1.5)
    assert(seen == not try_find("WinConversation"), seen and "a seen conversation plays again" or "no conversation")
    if not seen then
        story.read()
    end
    if not played then
        story.expect_step("play")
    end
    tap("Play")
    game.wait_for_scene(board.SCENE)
end

--- Two cells that hold the same item, free to be merged, or nothing.
local function free_pair()
    local first_of = {}
    for index = 0, board.CELLS - 1 do
        local item = board.at(index)
        if item:match("^%w+$") then
            if first_of[item] then
                return first_of[item], index
            end
            first_of[item] = index
        end
    end
end

--- Whatever step shows, the hand points at what is on the board and the player follows it; when none shows, the player
--- merges a pair or takes a new item, as a player would.
local function follow_lessons()
    for _ = 1, 40 do
        if not lessons_left() then
            return
        end
        for _ = 1, 30 do
            if story.step() then
                break
            end
            wait(0.1)
        end
        local step = story.step()
        if step then
            local from, to = story.expect_step(step)
            for _, target in ipairs({ from, to }) do
                assert(is_alive(target) and target.ActiveInHierarchy, step .. " points at nothing")
            end
            if to then
                board.drag(from, to)
            else
                board.tap(from)
            end
        elseif lessons_left() then
            local from, to = free_pair()
            if from then
                board.drag(from, to)
            else
                board.tap(board.emitter(1))
            end
        end
    end
    error("the first lessons do not come to an end")
end

--- From the opening conversation to the first lesson on the board.
flows.story_opening = {
    prepare = function()
        game.start({ story = true })
        story.phrase()
        return ""
    end,
    play = function()
        game.start({ story = true })
        count_writes()
        story.read()
        story.expect_step("play")
        tap("Play")
        game.wait_for_scene(board.SCENE)
        story.expect_step("emitter")
    end,
    check = function()
        start_story_on_board()
        story.expect_step("emitter")
        print(name .. ": the story goes on to the board")
    end,
}

--- The lessons of the first level, each completed by the move that it teaches.
flows.story_lessons = {
    prepare = function()
        start_story_on_board()
        story.expect_step("emitter")
        return ""
    end,
    play = function()
        start_story_on_board()
        count_writes()
        board.tap(story.expect_step("emitter"))
        board.tap(story.expect_step("second_item"))
        board.drag(story.expect_step("merge"))
        board.tap(story.expect_step("hand_over"))
        wait(1)
    end,
    check = function()
        start_story_on_board()
        follow_lessons()
        board.expect_saved()
        print(name .. ": the lessons go on where they were left")
    end,
}

--- The main screen's welcome of a finished area: its restoration, the bar, the areas' window and the new background.
--- Whatever the end, the next start shows either the whole welcome again, from the finished area, or the next area
--- as it is, and the restoration comes back only when it had not been seen to its end.
local function area_label()
    local label = try_find("main_screen/Areas/Label")
    return label and label:GetComponent("Text").text or "-"
end

flows.area_completion = {
    prepare = function()
        start_on_main()
        home.skip_shed_lesson()
        home.play_up_to(10)
        home.come_back()
        home.start_pass()
        -- Closed on the board, with the area's completion still to be seen.
        home.play_up_to(11)
        return ""
    end,
    play = function()
        game.start()
        count_writes()
        home.watch_completion()
        wait(2)
    end,
    check = function()
        -- As the screen first shows, before its bar moves.
        local first
        local stop = after_each_frame(function()
            local areas = game.service("Game.MergeGames.MergeGame.IAreaManager")
            if not first and game.scene() == "main_screen" and areas and areas.BackgroundArea then
                first = ("%s %s"):format(areas.BackgroundArea.Id, area_label())
            end
        end)
        start_checked_on_main()
        stop()
        if first == "garden 9 / 10" then
            if DataAccess.Instance:GlobalValueGet("area_restored_garden", 0) == 0 then
                home.skip_restoration()
            else
                wait_until(function() return try_find("WinAreaRestored") or try_find("WinAreas") end, 10,
                    "the areas window")
                assert(not try_find("WinAreaRestored"), "the restoration came back once seen")
            end
            find("WinAreas")
            wait_until(function() return not try_find("WinAreas") end, 10, "the areas window to close")
            wait(1)
            print(name .. ": the welcome was shown again")
        else
            assert(first == "bakery 0 / 10", "the screen came back as " .. first)
            assert(not try_find("WinAreaRestored") and not try_find("WinAreas"), "the welcome came back in part")
            print(name .. ": the next area was shown as it is")
        end
        home.expect("bakery", "The Bakery, 0 / 10, Level 11")
        soft_restart()
        game.start()
        wait(3)
        assert(not try_find("WinAreaRestored") and not try_find("WinAreas"), "the welcome came back once seen")
        home.expect("bakery", "The Bakery, 0 / 10, Level 11")
    end,
}

--- The end of the first level with its story: the last order handed over, the conversation that it brings on the
--- board, and the level's reward taken. Whatever the end, the next start pays the order and the reward once, and the
--- conversation comes once more exactly when it had not been seen: on the board, or on the main screen, made up for
--- before the next level.
local FIRST_LEVEL_END = 3

local function level_end_state()
    return ("level=%d gold=%d stars=%d"):format(board.player().Level, board.balance("Gold"), board.balance("Stars"))
end

flows.level_end_story = {
    prepare = function()
        start_on_main()
        -- The opening conversation has been seen, the end of the first level's not.
        DataAccess.Instance:GlobalValueSet("story_progress", FIRST_LEVEL_END - 1)
        board.open()
        local tasks = board.tasks()
        for position = 1, #tasks - 1 do
            board.arrange { [31] = tasks[position] }
            board.tap(board.task(tasks[position]))
        end
        board.arrange { [31] = tasks[#tasks] }
        return tasks[#tasks]
    end,
    play = function(last)
        start_on_main()
        board.open()
        count_writes()
        board.tap(board.task(last))
        story.read()
        find("WinLevelCompleted")
        wait(1)
        board.claim()
        wait(2)
        saves.signal(file .. ".after", level_end_state())
    end,
    check = function(last)
        local conversations, open = 0, false
        local stop = after_each_frame(function()
            local now = try_find("WinConversation") ~= nil
            conversations = conversations + ((now and not open) and 1 or 0)
            open = now
        end)
        start_checked()
        local seen = DataAccess.Instance:GlobalValueGet("story_progress", 0) >= FIRST_LEVEL_END
        local function read_what_comes(seconds)
            for _ = 1, seconds / 0.25 do
                if try_find("WinConversation") then
                    story.read()
                end
                wait(0.25)
            end
        end
        read_what_comes(2)
        if board.player().Level == 1 then
            board.open()
            if board.tasks()[1] == last then
                board.tap(board.task(last))
            end
            wait_until(function() return try_find("WinConversation") or try_find("WinLevelCompleted") end, 10,
                "the end of the level")
            read_what_comes(1)
            find("WinLevelCompleted")
            wait(1)
            board.claim()
        end
        read_what_comes(3)
        stop()
        board.expect_equal(level_end_state(), saves.read(file .. ".after"))
        board.expect_equal(conversations, seen and 0 or 1)
        board.expect_equal(DataAccess.Instance:GlobalValueGet("story_progress", 0), FIRST_LEVEL_END)
        print(("%s: paid once, and the conversation %s"):format(name,
            seen and "not played again" or "played once more"))
    end,
}

return flows
