-- The walk's flows of the boards' moves, on the main board and on merge event 1's, with a level's reward and the order
-- that earns the golden pass's keys.
local BoardMove = import("Game.MergeGames.Common.BoardMove")
local DataAccess = import("OrvelEngine.DataAccess")
local EventState = import("OrvelEngine.GameEvents.EventState")
local MoveCheck = import("Game.MergeGames.Common.MoveCheck")
local board = require("board")
local game = require("game")
local saves = require("saves")
local wallet = require("wallet")
local kit = require("walk_flows.kit")

local name, file, watch_advert, pass, start_checked = kit.name, kit.file, kit.watch_advert, kit.pass, kit.start_checked
local expect_before_or_after, signal_after = kit.expect_before_or_after, kit.signal_after

local flows = {}

-- The main board's own moves, played on the test pack's board. Each is one commit: after any end, the next start
-- finds the board, the stack, the bag, the emitters and the balances as they were before the move or as the move
-- leaves them, never a part of it, nothing lost and nothing twice.

--- The save as one line: the items of the board, in whatever cells, the open tasks, the stack and the bag in their
--- order, the bag's slots, and what the emitters and the balances hold.
local function board_state()
    local parts = { saves.query([[
        SELECT COALESCE(GROUP_CONCAT(line, ' '), '') AS state FROM (
            SELECT CASE type WHEN 0 THEN 'board' WHEN 1 THEN 'task.' || tag WHEN 2 THEN 'bag.' || tag
                    ELSE 'stack.' || tag END || '=' || value || COALESCE(data, '') AS line
                FROM merge_game_items JOIN merge_game_items_keys USING (key_id) WHERE type IN (0, 1, 2, 5)
            UNION ALL SELECT 'bag slots=' || COUNT(*) FROM merge_game_items WHERE type = 2
            ORDER BY line)]]) }
    for _, emitter in ipairs(board.scene().Emitters) do
        parts[#parts + 1] = ("emitter %d/%d"):format(emitter.ItemsCount, emitter.Drop)
    end
    for _, currency in ipairs(board.CURRENCIES) do
        parts[#parts + 1] = ("%s %d"):format(currency, DataAccess.Instance:GlobalValueGet(currency:lower(), 0))
    end
    return table.concat(parts, "; ")
end

--- The cells that a board's rows of `type` fill, by index: for a move that changes where items stand, not what they
--- are.
local function cells_of(type)
    return saves.query(([[
        SELECT COALESCE(GROUP_CONCAT(tag || '=' || value, ' '), '') FROM (
            SELECT tag, value FROM merge_game_items JOIN merge_game_items_keys USING (key_id) WHERE type = %d
            ORDER BY tag)]]):format(type))
end

--- The save as `board_state` tells it, and where its items stand.
local function placed_board_state()
    return ("%s; cells %s"):format(board_state(), cells_of(0))
end

--- A bubble that opens for diamonds, as a merge of two b2 leaves one; its cell.
local function make_bubble()
    board.arrange { [44] = "b2", [45] = "b2" }
    board.drag(44, 45)
    return assert(board.find("(b3)")[1], "no bubble")
end

--- Starts the game on the main board.
local function start_on_board()
    game.start()
    board.open()
end

--- Brings the board at a start to the moment before a move with `arrange()`, and gives the save's `read()` once the
--- board has settled.
local function arranged(arrange, read)
    start_on_board()
    arrange()
    board.settle()
    return read()
end

--- Makes `move()` once the count has begun and lets the board settle: the save's `read()` must have changed from
--- `before`, or the flow fails with `unchanged`, and is left beside the signal as what the move made of it.
local function make_counted(move, read, before, unchanged)
    count_writes()
    move()
    board.settle()
    wait(1)
    signal_after(read, before, unchanged or "the move changed nothing")
end

--- Starts checked on the board that `open()` shows: the save's `read()` must be as it was `before` the move or as the
--- move left it, and the board as its storage holds it, which `expect_saved()` checks.
local function check_move(open, read, before, expect_saved)
    start_checked()
    open()
    local now = expect_before_or_after(read(), before, "move")
    expect_saved()
    print(("%s: %s"):format(name, now == before and "not made, and nothing of it kept" or "made once"))
end

--- `arrange()` brings the board to the moment before the move; `move()` makes it once the count has begun. A
--- `lead_in()` is what the move needs of the same run, such as the sale that an undo takes back: it is made before the
--- count, and the save as it leaves it is the one before the move. The undisturbed play leaves what the move makes of
--- the save beside the signal, for the checks. `state()` tells the save, `board_state` unless given.
local function board_flow(arrange, move, lead_in, state)
    local read = state or board_state
    return {
        prepare = function()
            return arranged(arrange, read)
        end,
        play = function(before)
            start_on_board()
            if lead_in then
                lead_in()
                board.settle()
                before = read()
                saves.signal(file .. ".before", before)
            end
            make_counted(move, read, before)
        end,
        check = function(before)
            if lead_in then
                before = saves.read(file .. ".before")
            end
            check_move(board.open, read, before, board.expect_saved)
        end,
    }
end

local function make(move)
    local made = board.scene():MakeMove(move)
    assert(made == MoveCheck.Allowed, "the board refused the move: " .. tostring(made))
end

flows.board_emit = board_flow(function() end, function() make(BoardMove.Emit(0)) end)

--- A merge beside a blocker that it opens, into an item that leaves a bubble.
flows.board_merge = board_flow(function() board.arrange { [1] = "b2", [30] = "b2" } end,
    function() make(BoardMove.Merge(30, 1)) end)

flows.board_serve = board_flow(function() board.arrange { [31] = "b2" } end, function()
    for position, key in ipairs(board.tasks()) do
        if key == "b2" then
            make(BoardMove.Serve(31, position - 1))
            return
        end
    end
    error("no task asks for b2")
end)

flows.board_store = board_flow(function() board.arrange { [30] = "a1" } end,
    function() board.drag(30, "Inventory") end)

flows.board_sell = board_flow(function() board.arrange { [30] = "a2" } end, function()
    board.tap(30)
    make(BoardMove.Sell())
end)

--- A sale taken back: the sale itself is made before the count, so an end within the undo must leave the board and
--- the gold either as the sale left them or as they were before it, and no start after it offers the undo again.
flows.board_undo_sale = {
    prepare = function()
        return arranged(function() board.arrange { [30] = "a2" } end, board_state)
    end,
    play = function(before)
        start_on_board()
        board.tap(30)
        make(BoardMove.Sell())
        board.settle()
        saves.signal(file .. ".after", board_state())
        count_writes()
        make(BoardMove.UndoSale())
        board.settle()
        wait(1)
        board.expect_equal(board_state(), before)
    end,
    check = function(before)
        start_checked()
        board.open()
        local now = expect_before_or_after(board_state(), before, "sale")
        board.expect_saved()
        board.expect_equal(board.scene():MakeMove(BoardMove.UndoSale()), MoveCheck.NothingToDo)
        print(("%s: %s"):format(name, now == before and "taken back once" or "sold once, and not taken back"))
    end,
}

--- A coin tapped for its gold, and a box tapped for the first of what it holds.
flows.board_collect = board_flow(function() board.arrange { [30] = "coin2" } end, function() board.use(30) end)

flows.board_open_box = board_flow(function() board.arrange { [30] = { "box1", { "a1", "b1" } } } end,
    function() board.use(30) end)

--- A slot of the bag bought for gold.
flows.board_buy_slot = board_flow(function() board.set_balance("Gold", 200) end, function()
    board.tap("Inventory")
    local row = find("WinInventory"):GetComponentInChildren("InventoryRow")
    board.tap_in("WinInventory", row.btnBuySlot2)
    board.tap_in("WinInventory", "CloseButton")
end)

--- Drops all that the first emitter holds, with the energy for it.
local function empty_first_emitter()
    board.set_balance("Energy", 10)
    for _ = 1, 3 do
        board.tap(board.emitter(1))
    end
    -- A locked emitter ignores taps for a moment.
    wait(2)
end

--- Taps the first emitter, locked, and then the `button` of the window that offers to unlock it.
local function unlock_first_emitter(button)
    board.tap(board.emitter(1))
    board.tap_in("WinUnlockEmitter", find("WinUnlockEmitter"):GetComponent("WinUnlockEmitter")[button])
end

--- An emitter that has dropped all it held, unlocked for diamonds.
flows.board_unlock_emitter = board_flow(function()
    board.set_balance("Diamonds", 5)
    empty_first_emitter()
end, function() unlock_first_emitter("btnPurchase") end)

--- The same unlocked by a video, which the test pack's balance offers for two items on a save that asks for it.
flows.board_unlock_emitter_by_video = board_flow(function()
    DataAccess.Instance:GlobalValueSet("test_emitter_video", "1")
    empty_first_emitter()
end, function()
    unlock_first_emitter("btnAds")
    watch_advert()
    wait_until(function() return not board.emitter(1).Locked end, 5, "the video's unlock")
end)

flows.board_take_stacked = board_flow(function() board.stack({ "b1" }) end,
    function() make(BoardMove.TakeStacked()) end)

flows.board_take_stored = board_flow(function()
    board.arrange { [30] = "a1" }
    board.drag(30, "Inventory")
end, function()
    board.tap("Inventory")
    wait_until(function() return find("WinInventory"):GetComponent("WinInventory").Interactive end, 10, "the bag")
    make(BoardMove.TakeStored(0))
    wait(0.6)
    tap("WinInventory/CloseButton")
end)

flows.board_open_bubble = board_flow(make_bubble, function() make(BoardMove.OpenBubble(board.find("(b3)")[1])) end)

--- Opened by the test advert, which the test pack's balance does not offer for a bubble: its button is shown by hand.
flows.board_open_bubble_by_video = board_flow(make_bubble, function()
    local bubble = board.find("(b3)")[1]
    board.tap(bubble)
    local button = board.scene().btnRemoveBubbleAds.Node
    button:SetActive(true)
    tap(button)
    wait_until(function() return board.at(bubble) == "b3" end, 20, "the video's bubble to open")
end)

--- Moves that change only where items stand: one to a free cell, and one onto another item, which it pushes to the
--- nearest free cell. Both cells are one commit, so no start finds the item in both cells or in neither.
flows.board_move = board_flow(function() board.arrange { [30] = "a1" } end,
    function() make(BoardMove.Move(30, 33)) end, nil, placed_board_state)

flows.board_push = board_flow(function() board.arrange { [30] = "a1", [31] = "b1" } end,
    function() make(BoardMove.Move(30, 31)) end, nil, placed_board_state)

--- A task served by a tap on it, which takes its item from the board, where a drop would bring it.
flows.board_serve_by_tap = board_flow(function() board.arrange { [31] = "b2" } end,
    function() board.tap(board.task("b2")) end)

--- A bought box taken from the stack, which comes onto the board holding what the script gives for it.
flows.board_take_stacked_box = board_flow(function() board.stack({ "box1" }) end,
    function() make(BoardMove.TakeStacked()) end)

--- A bubble left to run out on the main board: its item turns into the timeout coin in one commit with the mark that
--- the coin has been seen, so the next start finds the bubble as it was or the coin, never both nor neither.
flows.board_bubble_runs_out = board_flow(make_bubble, function()
    local bubble = board.find("(b3)")[1]
    skip_time(61)
    wait_until(function() return board.at(bubble) == "coin1" end, 5, "the bubble to run out")
end)

--- A finished level's reward taken from its window: the reward, the next level and the mark that the level is done
--- are one commit, and a save that holds the finished level without the mark offers the reward again.
flows.board_level_reward = {
    prepare = function()
        start_on_board()
        board.set_balance("Gold", 100)
        board.complete_level()
        return ("%d %d"):format(board.player().Level, board.balance("Gold"))
    end,
    play = function()
        start_on_board()
        count_writes()
        board.claim()
        wait(2)
    end,
    check = function(before)
        local level, gold = before:match("(%d+) (%d+)")
        start_checked()
        board.open()
        wait(1)
        if try_find("WinLevelCompleted") then
            board.claim()
            wait(2)
            board.open()
            wait(1)
        end
        assert(not try_find("WinLevelCompleted"), "the reward is offered again")
        board.expect_equal(board.player().Level, tonumber(level) + 1)
        board.expect_equal(board.balance("Gold"), tonumber(gold) + 40)
        board.expect_saved()
        print(name .. ": the level's reward paid once")
    end,
}

--- An order served on the main board while the golden pass runs: the task, its star and the pass's keys that it earns
--- are one commit, so that the next start finds all of them as before the serve or all as after it.
local function served_with_keys()
    local running = assert(pass(), "no golden pass")
    return ("%s; pass keys %d at item %d"):format(board_state(), running.Keys, running.CurItemIndex)
end

flows.board_serve_keys = {
    prepare = function()
        return arranged(function()
            local running = assert(pass(), "no golden pass")
            if running.State == EventState.Inactive then
                running:Activate()
            end
            if running.State == EventState.Active then
                assert(running:Start(), "the golden pass did not start")
            end
            board.arrange { [31] = "b2" }
        end, served_with_keys)
    end,
    play = function(before)
        start_on_board()
        make_counted(function()
            for position, key in ipairs(board.tasks()) do
                if key == "b2" then
                    make(BoardMove.Serve(31, position - 1))
                end
            end
        end, served_with_keys, before, "the serve changed nothing")
    end,
    check = function(before)
        start_checked()
        board.open()
        local now = expect_before_or_after(served_with_keys(), before, "serve")
        print(("%s: %s"):format(name, now == before and "not served, and no keys kept" or "served once, with its keys"))
    end,
}

--- Merge event 1's board, on the test pack that plays it: a drop from an emitter for event energy, a merge of two
--- emitters that pools their charge, and a task served by a drop, which adds to the event's XP. Each is one commit:
--- after any end, the next start shows the board, the tasks, the emitters' charges and the stage bar as they were
--- before the move or as the move leaves them.
local event_board

local function open_event_board()
    event_board = event_board or require("event_board")
    event_board.play()
end

--- The event's save as one line: its items in whatever cells with their charges, the tasks done, the emitters' places
--- in their cycles, the XP and the balances that its board pays in. The start of a charge step is left out: it is the
--- clock's.
local function event_board_state()
    local line = saves.query([[
        SELECT COALESCE(GROUP_CONCAT(line, ' '), '') AS state FROM (
            SELECT type || CASE type WHEN 6 THEN '' ELSE '.' || tag END || '=' || value
                    || COALESCE(CASE WHEN JSON_VALID(data) THEN JSON_REMOVE(data, '$.eit') ELSE data END, '') AS line
                FROM merge_game_items JOIN merge_game_items_keys USING (key_id) WHERE type IN (6, 7, 9)
            UNION ALL SELECT 'xp=' || JSON_EXTRACT(data, '$.xp') FROM game_events WHERE name = 'event_merge1'
            ORDER BY line)]])
    return ("%s; EventEnergy %d; Diamonds %d; Gold %d"):format(line, wallet.get("EventEnergy"), wallet.get("Diamonds"),
        wallet.get("Gold"))
end

local function event_board_flow(arrange, move, state)
    local read = state or event_board_state
    return {
        prepare = function()
            event_board = require("event_board")
            event_board.start_and_join()
            board.set_balance("EventEnergy", 10)
            arrange()
            board.settle()
            return read()
        end,
        play = function(before)
            game.start()
            open_event_board()
            make_counted(move, read, before)
        end,
        check = function(before)
            check_move(open_event_board, read, before, function()
                event_board.expect_saved()
                local info = event_board.info()
                local _, _, points, size = info.Points:GetProgress(info.XpPoints)
                board.expect_equal(event_board.progress(), ("%d/%d"):format(points, size))
            end)
        end,
    }
end

flows.event_board_drop = event_board_flow(function() board.arrange { [24] = "bg1" } end, function()
    board.tap(24)
    board.tap(24)
end)

flows.event_board_merge = event_board_flow(function() board.arrange { [40] = "bg1", [41] = "bg1" } end,
    function() board.drag(40, 41) end)

flows.event_board_serve = event_board_flow(function() board.arrange { [30] = "sh2" } end,
    function() board.drag(30, board.task("sh2")) end)

--- A coin tapped for its gold, a gift box tapped for the first of what it holds, a sale, a task served by a tap on
--- it, and a move that pushes another item aside, on the event's board: each leaves the board, the XP and the
--- balances as they were or as the move leaves them.
flows.event_board_collect = event_board_flow(function() board.arrange { [30] = "cn2" } end,
    function() board.use(30) end)

flows.event_board_open_box = event_board_flow(function() board.arrange { [30] = { "gf1", { "sh1", "ic1" } } } end,
    function() board.use(30) end)

flows.event_board_sell = event_board_flow(function() board.arrange { [30] = "sh2" } end, function()
    board.tap(30)
    make(BoardMove.Sell())
end)

flows.event_board_serve_by_tap = event_board_flow(function() board.arrange { [30] = "sh2" } end,
    function() board.tap(board.task("sh2")) end)

flows.event_board_push = event_board_flow(function() board.arrange { [30] = "sh1", [31] = "ic1" } end,
    function() make(BoardMove.Move(30, 31)) end,
    function() return ("%s; cells %s"):format(event_board_state(), cells_of(6)) end)

--- Merge event 1's emitter at cell 24, tapped until it runs empty and locks.
local function lock_event_emitter()
    board.arrange { [24] = "bg1" }
    board.tap(24)
    while not board.item(24).Emitter.Locked do
        board.tap(24)
    end
end

--- Merge event 1's board paid in diamonds: an emitter run empty and unlocked, and a bubble that a merge left opened.
--- The diamonds and the cell are one commit, as the event energy and the drop are.
flows.event_board_unlock = event_board_flow(function()
    board.set_balance("Diamonds", 50)
    lock_event_emitter()
end, function()
    board.tap(24)
    board.tap(board.scene().btnDiamonds)
end)

--- The same emitter unlocked by a video, for the charges that the event's script gives for one: the charges are one
--- commit, and a video cut off before its reward unlocks nothing.
flows.event_board_unlock_by_video = event_board_flow(lock_event_emitter, function()
    board.tap(24)
    board.tap(board.scene().btnAds)
    watch_advert()
    wait_until(function() return not board.item(24).Emitter.Locked end, 5, "the video's unlock")
end)

--- A merge into the third level may leave a bubble beside it: merges are made until one does.
flows.event_board_bubble = event_board_flow(function()
    board.set_balance("Diamonds", 50)
    for _ = 1, 200 do
        board.arrange { [40] = "sh2", [41] = "sh2" }
        board.drag(40, 41)
        if board.find("(sh3)")[1] then
            return
        end
        board.arrange { [41] = "" }
    end
    error("no merge left a bubble")
end, function()
    board.tap(board.find("(sh3)")[1])
    board.tap(board.scene().btnDiamonds)
end)

return flows
