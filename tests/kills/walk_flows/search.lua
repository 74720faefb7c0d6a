-- The walk's flows of the shed's search: its last find paid, the key carried to the lid, its lessons, and a save whose
-- bag lost the key.
local DataAccess = import("OrvelEngine.DataAccess")
local DataRequesterLocal = import("OrvelEngine.DataRequesterLocal")
local Inventory = import("OrvelEngine.Inventory")
local board = require("board")
local chests = require("chests")
local game = require("game")
local home = require("home")
local saves = require("saves")
local search = require("search")
local story = require("story")
local wallet = require("wallet")
local kit = require("walk_flows.kit")

local name, start_on_main, start_checked = kit.name, kit.start_on_main, kit.start_checked
local start_checked_on_main, claim_to_main_if_open = kit.start_checked_on_main, kit.claim_to_main_if_open
local numbers_in = kit.numbers_in

local flows = {}

--- Plays from the main screen up to level 5, where the shed opens, and comes back to the main screen.
local function reach_the_shed()
    start_on_main()
    home.play_up_to(5)
    home.come_back()
end

-- The last find of the shed's first search: its payment, the count of paid searches and the items saved as found are
-- one commit with the find, so the next start finds the search paid once with its chest and its found items, or not
-- paid at all and nothing of it saved.

local function shed_state()
    local saved = DataAccess.Instance:SceneValuesGetByExt("garden", search.SCENE, "item_found")
    local found = 0
    for index in ipairs(saved.name or {}) do
        found = found + (saved.value[index] == "True" and 1 or 0)
    end
    local cards = saves.query("SELECT COALESCE(SUM(JSON_EXTRACT(data, '$._quantity')), 0) FROM collection_items")
    return {
        paid = DataAccess.Instance:GlobalValueGet(search.PAID, 0),
        gold = wallet.get("Gold"),
        cards = tonumber(cards),
        found = found,
        waiting = #chests.manager().Queued,
    }
end

local function describe(state)
    return ("paid=%d gold=%d cards=%d found=%d waiting=%d"):format(state.paid, state.gold, state.cards, state.found,
        state.waiting)
end

flows.search_pay = {
    prepare = function()
        reach_the_shed()
        wait(1)
        local state = shed_state()
        assert(state.paid == 0 and state.found == 0 and state.waiting == 0, "a search paid before the flow")
        return ("%d %d"):format(state.gold, state.cards)
    end,
    play = function()
        start_on_main()
        wait(1)
        tap("main_screen/Search")
        game.wait_for_scene(search.SCENE)
        wait(1)
        local shed = search.scene()
        for _ = 1, 200 do
            local move, make_move = search.move()
            if move == "find" and shed.ItemsFound == shed.ItemsToFindTotal - 1 and #shed.CurSearchListKeys == 1 then
                count_writes()
                make_move()
                break
            end
            make_move()
        end
        wait_until(function() return game.window() and game.window().Interactive end, 10, "the search's end")
        tap("Win1BtnDlg/Ok")
        game.wait_for_scene(chests.SCENE)
        chests.claim_to_main()
        wait(1)
    end,
    check = function(before)
        local gold, cards = numbers_in(before)
        start_checked()
        wait(2)
        claim_to_main_if_open()
        local now = shed_state()
        if now.paid == 0 then
            assert(now.gold == gold and now.cards == cards and now.found == 0 and now.waiting == 0,
                "the search is not paid, yet the save holds part of it: " .. describe(now))
            print(name .. ": not paid, and nothing of it saved")
        else
            -- The shed's chest holds two cards and 10 to 20 Gold.
            assert(now.paid == 1 and now.cards == cards + 2 and now.gold >= gold + 10 and now.gold <= gold + 20
                and now.found > 0 and now.waiting == 0, "the search is not paid once: " .. describe(now))
            print(name .. ": paid once, with its chest and its found items")
        end
    end,
}

-- The shed's first visit up to its opened chest: the chapter's entry, the key taken into the bag and carried onto the
-- lock, which opens the lid. Each step keeps the key in one place: on the shelf, in the bag or used on the lid, so
-- the next start finds it once and the chest can still be opened.

local function key_state()
    local key, bag, shut = search.item(search.KEY).Active, search.has_key(), search.lid_shut()
    return ("shelf=%s bag=%s shut=%s"):format(key, bag, shut), key, bag, shut
end

--- Makes the search's moves until the lid is open, in at most `most` of them.
local function open_the_lid(most)
    for _ = 1, most do
        if not search.lid_shut() then
            return
        end
        local move, make_move = search.move()
        assert(move ~= "find" and move ~= "watch", "the key is nowhere, with the lid shut: " .. key_state())
        make_move()
    end
    error("the lid does not open: " .. key_state())
end

--- Enters the shed from the main screen, with the count begun.
local function enter_counted()
    start_on_main()
    wait(1)
    count_writes()
    search.enter()
end

--- Starts checked and enters the shed: `expect_in_one_place(text, shelved, bagged, shut)` checks where the key is,
--- and the lid must still open.
local function check_key(expect_in_one_place)
    start_checked_on_main(1)
    search.enter()
    local text, shelved, bagged, shut = key_state()
    expect_in_one_place(text, shelved, bagged, shut)
    open_the_lid(20)
    print(name .. ": the key was in one place (" .. text .. ") and the lid opens")
end

flows.search_key = {
    prepare = function()
        reach_the_shed()
        wait(1)
        return ""
    end,
    play = function()
        enter_counted()
        local text, shelved, bagged, shut = key_state()
        assert(shelved and not bagged and shut, "the shed does not start with the key on its shelf: " .. text)
        open_the_lid(20)
        wait(1)
    end,
    check = function()
        check_key(function(text, shelved, bagged, shut)
            local whole = (shelved and not bagged and shut) or (not shelved and bagged and shut)
                or (not shelved and not bagged and not shut)
            assert(whole, "the key is not in one place: " .. text)
            assert(Inventory.Instance.Count == (bagged and 1 or 0), "the bag holds something besides the key")
        end)
    end,
}

--- The lessons of the shed's first visit: the step on the main screen's tile, then the panel's tasks, its hint button
--- and, once the key is in it, the bag. Each is completed by one write, so whatever the end, the next start shows
--- only those that were left, in their order, each pointing at something on the screen, and the shed's visit can be
--- finished through them; none is recorded twice.
local SHED_LESSONS = { "search", "search_tasks", "search_hint", "search_bag" }

local function expect_lesson_on_screen(step)
    for _, target in ipairs({ story.expect_step(step) }) do
        assert(is_alive(target) and target.ActiveInHierarchy, step .. " points at nothing")
    end
end

flows.search_lessons = {
    prepare = function()
        reach_the_shed()
        story.expect_step("search")
        return ""
    end,
    play = function()
        start_on_main()
        count_writes()
        story.expect_step("search")
        tap("main_screen/Search")
        game.wait_for_scene(search.SCENE)
        for _, step in ipairs({ "search_tasks", "search_hint" }) do
            expect_lesson_on_screen(step)
            tap("tutorial_popup")
        end
        wait(1)
        tap(search.point(search.item(search.KEY)))
        expect_lesson_on_screen("search_bag")
        tap("tutorial_popup")
        wait(1)
    end,
    check = function()
        start_checked_on_main()
        local tutorial = story.tutorial()
        local left = {}
        for _, step in ipairs(SHED_LESSONS) do
            if not tutorial:IsCompleted(step) then
                left[#left + 1] = step
            end
        end
        local shown = {}
        local stop = after_each_frame(function()
            local step = story.step()
            if step and step ~= shown[#shown] then
                shown[#shown + 1] = step
            end
        end)
        if left[1] == "search" then
            expect_lesson_on_screen("search")
        end
        search.enter()
        for _ = 1, 10 do
            local step = story.step()
            if step then
                expect_lesson_on_screen(step)
                tap("tutorial_popup")
                wait(0.5)
            elseif search.item(search.KEY).Active and not tutorial:IsCompleted("search_bag") then
                tap(search.point(search.item(search.KEY)))
                wait(0.5)
            else
                wait(0.5)
            end
        end
        stop()
        board.expect_equal(table.concat(shown, " "), table.concat(left, " "))
        for _, step in ipairs(SHED_LESSONS) do
            local rows = saves.query(("SELECT COUNT(*) FROM tutorial WHERE name = '%s'"):format(step))
            board.expect_equal(step .. " " .. rows, step .. " 1")
        end
        print(("%s: the lessons left (%s) came back in their order, and each is recorded once"):format(name,
            #left > 0 and table.concat(left, " ") or "none"))
    end,
}

--- A save whose bag has lost the shed's key while the key is off its shelf and the lid still shut, as only damage
--- leaves it: the shed puts the key back on its shelf as it opens, and the key taken again stays in the bag over the
--- damaged count. Every end leaves the key in one place, and the lid still opens.
flows.search_lost_key = {
    prepare = function()
        start_on_main()
        DataAccess.Instance:GlobalValueSet("story_progress", 9)
        home.play_up_to(5)
        home.come_back()
        require("story").read()
        wait(1)
        tap("main_screen/Search")
        game.wait_for_scene(search.SCENE)
        wait(1)
        search.moves_until(search.has_key, 20)
        assert(search.has_key() and search.lid_shut(), "the key is not in the bag: " .. key_state())
        assert(DataRequesterLocal.Instance:ExecuteQuery(
            "UPDATE inventory SET count = -1 WHERE item_name = '" .. search.KEY .. "'"), "the bag's row is whole")
        return ""
    end,
    play = function()
        enter_counted()
        for _ = 1, 5 do
            if search.has_key() then
                break
            end
            local _, make_move = search.move()
            make_move()
        end
        wait(1)
    end,
    check = function()
        check_key(function(text, shelved, bagged, shut)
            assert(shut and shelved ~= bagged, "the key is not in one place: " .. text)
        end)
    end,
}

return flows
