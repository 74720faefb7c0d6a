-- A patient player, who uses nothing but real taps and drags, and skips time rather than pay. It remembers nothing:
-- each move follows from what is on the screen, so it can take over a game in any state.
local BoardMove = import("Game.MergeGames.Common.BoardMove")
local ChainType = import("Game.MergeGames.Common.ChainType")
local MoveCheck = import("Game.MergeGames.Common.MoveCheck")
local DataAccess = import("OrvelEngine.DataAccess")
local board = require("board")
local chests = require("chests")
local game = require("game")
local search = require("search")
local story = require("story")

local autoplay = {
    --- The time skipped so far.
    seconds_waited = { energy = 0, emitter = 0 },
    --- Whether the bot watches a finished area's restoration to its end, as a new player does, rather than closing it.
    watches_videos = false,
}

local WAIT_SECONDS = { energy = 600, emitter = 15 }
--- Rewards stay on the stack while the board has no more free cells than this.
local ELBOW_ROOM = 4
local MAX_MOVES = 3000

-- The board. Each of these gives a move, as its name and a function that makes it, or nothing.

--- For each chain that a task asks for, the lowest level that one does.
local function wanted_levels()
    local wanted = {}
    for _, task in ipairs(board.scene().TaskBoard.Tasks) do
        local item = task.BoardItem
        wanted[item.Type] = math.min(wanted[item.Type] or item.Level, item.Level)
    end
    return wanted
end

local function reachable_items()
    local scene = board.scene()
    local chains, list = scene.Settings.ChainsInfo, {}
    for _, cell in ipairs(scene.Board:GetCellsWithItems()) do
        local item = cell.BoardItem
        if item.BlockLevel == 0 and not item.InBubble then
            list[#list + 1] = { cell = cell.Index, key = item.Key, chain = item.Type, level = item.Level,
                locked = item.Locked, kind = chains:TryGetInfo(item.Type).ChainType }
        end
    end
    return list
end

local function has_room(cells)
    return board.scene().Board:HasFreeCells(cells)
end

local function tapping(name, target)
    return name, function() board.tap(target) end
end

local function dragging(name, from, to)
    return name, function() board.drag(from, to) end
end

--- Selects an item. Once it is selected, taps `target`.
local function using(name, item, target)
    if board.scene().SelectedCell ~= board.cell(item.cell) then
        return tapping("select", item.cell)
    end
    return tapping(name, target)
end

local MOST_MOVES_IN_A_LESSON = 20
local lesson, moves_in_lesson

local function follow_lesson()
    moves_in_lesson = story.step() == lesson and (moves_in_lesson or 0) + 1 or 0
    lesson = story.step()
    if lesson then
        assert(moves_in_lesson < MOST_MOVES_IN_A_LESSON or board.balance(board.ENERGY) == 0, "stuck in "  .. lesson)
        local from, to = table.unpack(story.tutorial().CurrentEntity.Animations[1].Targets)
        if to then
            return dragging("lesson", from, to)
        elseif board.balance(board.ENERGY) > 0 then
            return tapping("lesson", from)
        end
    end
end

local function serve()
    -- Tasks that can be served move to the front; those further back may be scrolled out of sight.
    local first = board.scene().TaskBoard.Tasks[1]
    if first.BoardItem.TaskMark then
        return tapping("serve", first)
    end
end

local function collect(items)
    for _, item in ipairs(items) do
        if not item.locked and (item.kind == ChainType.Currency or item.kind == ChainType.Box and has_room(1)) then
            return using("collect", item, item.cell)
        end
    end
end

local function take_from_stack()
    local allowed = board.scene():CheckMove(BoardMove.TakeStacked()) == MoveCheck.Allowed
    if allowed and try_find("StackButton") and has_room(ELBOW_ROOM + 1) then
        return tapping("unstack", "StackButton")
    end
end

--- A merge that the board allows now, dragged from the free item of the two onto the other.
local function merge(items, wanted)
    local scene, seen = board.scene(), {}
    for _, item in ipairs(items) do
        local twin = seen[item.key]
        if twin and item.level < (wanted[item.chain] or 0) then
            local from, to = item.locked and twin.cell or item.cell, item.locked and item.cell or twin.cell
            if scene:CheckMove(BoardMove.Merge(from, to)) == MoveCheck.Allowed then
                return dragging("merge", from, to)
            end
        end
        seen[item.key] = item
    end
end

--- On a full board, sells the smallest item that it can spare.
local function make_room(items, wanted)
    if has_room(1) then
        return
    end
    local function worth(item)
        return item.level + (item.level <= (wanted[item.chain] or 0) and 100 or 0)
    end
    local least
    for _, item in ipairs(items) do
        if item.kind == ChainType.Item and not item.locked and (not least or worth(item) < worth(least)) then
            least = item
        end
    end
    return using("sell", assert(least, "the board is full, and nothing on it can be sold"), "Sell")
end

local function drop(_, wanted)
    local scene = board.scene()
    for _, emitter in ipairs(scene.Emitters) do
        for _, item in ipairs(emitter.ItemsDropList) do
            if wanted[item.Type] and scene:CheckMove(BoardMove.Emit(emitter.Index)) == MoveCheck.Allowed then
                return tapping("drop", emitter)
            end
        end
    end
end

local function skip_the_wait()
    local reason = board.balance(board.ENERGY) == 0 and "energy" or "emitter"
    return "skip", function()
        autoplay.seconds_waited[reason] = autoplay.seconds_waited[reason] + WAIT_SECONDS[reason]
        skip_time(WAIT_SECONDS[reason])
        wait(1.1)
        board.settle()
    end
end

local BOARD_MOVES = { follow_lesson, serve, collect, take_from_stack, merge, make_room, drop, skip_the_wait }

local function board_move()
    local items, wanted = reachable_items(), wanted_levels()
    for _, find_move in ipairs(BOARD_MOVES) do
        local name, make = find_move(items, wanted)
        if name then
            return name, make
        end
    end
end

-- Everything round the board

local function watch()
    wait(0.1)
end

local function pressing(name, path)
    if not try_find(path) then
        return "watch", watch
    end
    return name, function()
        tap(path)
        watch()
    end
end

local function go_back()
    key("back")
    watch()
end

--- The shed is searched once, when its tile shows.
local function search_is_due()
    return try_find("main_screen/Search") and DataAccess.Instance:GlobalValueGet(search.PAID, 0) == 0
end

--- What is tapped in a window. Any other is closed with the back key.
local WINDOW_MOVES = {
    WinConsent = { "consent", "Ok" },
    WinConversation = { "read", "Speech" },
    WinLevelCompleted = { "claim_level", "Ok" },
    WinCollectionCompleted = { "claim_collection", "Ok" },
    WinAreaRestored = { "close_restoration", "CloseButton" },
    WinDeeplinkReward = { "claim_gift", "Ok" },
    -- A task's window on an event's board, and an item bought in the shop, go with a tap anywhere.
    WinEventMergeTaskCompleted = { "close_task" },
    -- The shop takes no back key.
    WinBank = { "close_shop", "CloseButton" },
}

local function window_move(window)
    local known = WINDOW_MOVES[window.Name]
    if not window.Interactive or window.Name == "WinAreaRestored" and autoplay.watches_videos then
        -- The restoration closes by itself at the video's end.
        return "watch", watch
    elseif known then
        return pressing(known[1], known[2] and window.Name .. "/" .. known[2] or window.Name)
    end
    return "back", go_back
end

--- The move that the player would make now: its name, and a function that makes it.
function autoplay.next_move()
    assert(not pending_alert(), pending_alert())
    local window, scene = game.window(), game.scene()
    if try_find("TestAdvertCanvas/Card") then
        -- The test advert lies over every window, and keeps the back key from them.
        return pressing("close_advert", "TestAdvertCanvas/Close")
    elseif try_find("TestStoreSheet/Cancel") then
        -- The test store's sheet, too, lies over the windows and keeps the back key; the player buys nothing.
        return pressing("cancel_purchase", "TestStoreSheet/Cancel")
    elseif window then
        return window_move(window)
    elseif scene == "" or not game.takes_input() then
        return "watch", watch
    elseif scene == chests.SCENE then
        return pressing("open_chest", chests.CLAIM)
    elseif scene == "main_screen" and search_is_due() then
        return pressing("search", "Search")
    elseif scene == "main_screen" then
        return pressing("play", "Play")
    elseif scene == "intro" then
        -- A new player watches the intro to its end.
        return "watch", watch
    elseif scene == search.SCENE then
        return search.move()
    elseif scene ~= board.SCENE then
        return "back", go_back
    elseif #board.tasks() == 0 or board.scene().AnimationsCount > 0 then
        return "watch", watch
    end
    return board_move()
end

--- Whether a scene is in front, with no window over it.
function autoplay.is_at(scene)
    return game.scene() == scene and game.takes_input() and not game.window()
end

--- Makes moves until `is_done` says so, and gives how many it took.
function autoplay.play_until(is_done, max_moves)
    local name, make
    for moves = 0, max_moves or MAX_MOVES do
        if is_done() then
            return moves
        end
        name, make = autoplay.next_move()
        make()
    end
    local window = game.window() and game.window().Name or "no window"
    error(("stuck at '%s' in the scene '%s', under %s"):format(name, game.scene(), window), 2)
end

--- Plays until no task is open.
function autoplay.finish_tasks()
    return autoplay.play_until(function() return #board.tasks() == 0 end)
end

return autoplay
