-- services
-- usage: playtest monkey.lua [ACTIONS [SCREENSHOT_OF_A_FAILURE]] --services --seed N
-- Random input on the whole game, from its first frame on, and never waiting for an animation. Now and then the monkey
-- lets go, and the game must come to rest with its controls working and its save equal to what it shows. At the end it
-- lists the windows and scenes that it reached, and those of the timed events, the shop, the wheel and the shed that
-- it did not.
local autoplay, board, chests = require("autoplay"), require("board"), require("chests")
local content, game, story = require("content"), require("game"), require("story")
local Random = import("Platform.Random")
local Scenes = import("Platform.Scenes")
local Time = import("Platform.Time")

local ACTIONS = tonumber(args[1]) or 3000
local ACTIONS_BETWEEN_RESTS, RESTS_BETWEEN_TRIALS = 50, 6
local SCREEN_WIDTH, SCREEN_HEIGHT = 540, 960
local CLOCK_JUMPS = { 1, 20, 61, 600, 4 * 3600, 3 * 86400, 400 * 86400 }
local GIFTS = { "gift1", "gift2", "gcr1", "coin1", "en2", "gem1", "fl6", "fl7" }
local LAST_LEVEL = #content.load_script("merge_game/levels.lua")
local COLLECTIONS = select(2, content.load_script("_configs/collections.lua")).collections

local function any(list)
    return list[Random.Range(1, #list + 1)]
end

local function one_in(count)
    return Random.Range(0, count) == 0
end

-- Targets. They are points, since a node may be gone before the finger gets there.

local function on_board()
    return game.scene() == board.SCENE
end

local function any_point()
    return { Random.Range(0, SCREEN_WIDTH), Random.Range(0, SCREEN_HEIGHT) }
end

local function point_of(target)
    return target and screen_point(target) or any_point()
end

--- Mostly one of the window in front.
local function any_control()
    local window = not one_in(5) and game.window()
    local controls = window and window.Node:GetComponentsInChildren("Selectable") or Scenes.FindComponents("Selectable")
    return point_of(any(controls))
end

local last_cell = 0

--- Mostly near the last one, so that the actions get in each other's way.
local function any_cell()
    last_cell = (one_in(4) and Random.Range(0, board.CELLS) or last_cell + any { -7, -1, 0, 0, 1, 7 }) % board.CELLS
    return point_of(board.cell(last_cell))
end

local function any_item()
    local cell = any(board.scene().Board:GetCellsWithItems())
    last_cell = cell and cell.Index or last_cell
    return point_of(cell)
end

local function anything()
    return any(on_board() and not game.window() and { any_cell, any_item, any_control, any_point }
        or { any_control, any_control, any_point })()
end

local function flick(from, to)
    drag(from, to, Random.Range(1, 4))
end

local function tap_if_shown(path)
    tap(point_of(try_find(path)))
end

-- Actions, each with its weight

local fingers_down = {}

local function other_finger()
    local finger = Random.Range(1, 3)
    if not fingers_down[finger] then
        fingers_down[finger] = true
        press(anything(), finger)
    elseif one_in(2) then
        move(anything(), finger)
    else
        fingers_down[finger] = nil
        release(finger)
    end
end

local function jump_clock()
    skip_time(any(CLOCK_JUMPS) * any { 1, 1, -1 })
    wait_frames(1)
end

local function minimise()
    pause()
    if one_in(2) then
        jump_clock()
    end
    resume()
    wait_frames(1)
end

local function restart()
    if game.scene() ~= "" then
        soft_restart()
    end
end

local ANYWHERE = {
    { 40, "tap", function() tap(any_point()) end },
    { 70, "control", function() tap(any_control()) end },
    { 30, "drag", function() flick(anything(), anything()) end },
    { 70, "finger", other_finger },
    { 20, "back", function() key("back") end },
    { 4, "enter", function() key("enter") end },
    { 40, "wait", function() wait_frames(Random.Range(1, 20)) end },
    { 10, "clock", jump_clock },
    { 10, "minimise", minimise },
    { 1, "restart", restart },
}

local TILES = {
    "main_screen/FortuneWheel", "main_screen/Search", "main_screen/SpecialOffer", "main_screen/EventMerge1",
    "main_screen/EventMerge2", "main_screen/EventMerge3", "main_screen/GoldenPass", "main_screen/EventTournament",
    "main_screen/EventBoardGame", "main_screen/Collections", "main_screen/Leaderboard", "Hud/DiamondsCounter/Plus",
}

--- The timed events and the shed open with the levels, which random input seldom finishes.
local function leap()
    local player = board.player()
    player.Level = math.min(LAST_LEVEL, player.Level + Random.Range(1, 4))
end

--- The points that the tournaments ask for before a join come from merges of higher levels.
local function gather_points()
    local info = game.event(any { "event_tournament", "event_boardgame" })
    local runtime = info and info.GameEventTournament
    if runtime then
        runtime:PostScore(runtime.MinScoreToJoin, function() end)
    end
end

local ON_MAIN_SCREEN = {
    { 40, "play", function() tap_if_shown("Play") end },
    { 40, "tile", function() tap_if_shown(any(TILES)) end },
    { 3, "leap", leap },
    { 3, "points", gather_points },
}

local function merge()
    local cell = any(board.scene().Board:GetCellsWithItems())
    local twin = cell and any(board.find(cell.BoardItem.Key))
    last_cell = cell and cell.Index or last_cell
    flick(point_of(twin and board.cell(twin)), point_of(cell))
end

local function any_task()
    return point_of(any(board.scene().TaskBoard.Tasks))
end

local function find_wanted_item()
    local free, wanted = any(board.scene().Board:GetFreeCells()), any(board.tasks())
    if free and wanted then
        board.arrange { [free.Index] = wanted }
    end
end

local function find_card()
    local card = any(chests.collections():GetCollection(any(COLLECTIONS).Name).Items)
    if card.Collection.Unlocked then
        card:Add("test")
    end
end

local function use_up_emitter()
    local emitter = any(board.scene().Emitters)
    if not emitter.Locked then
        emitter:Unlocktems(1)
    end
end

local STROKES_OF_FATE = {
    find_wanted_item, find_wanted_item, find_wanted_item, find_wanted_item, find_card, find_card, use_up_emitter,
    function() board.stack { any(GIFTS) } end,
    function() board.set_balance(any { "Energy", "Gold", "Diamonds" }, any { 0, 1, 30, 500 }) end,
}

--- Random input alone would get through few levels, and would seldom see a box, a resting emitter or a full collection.
local function tempt_fate()
    if board.scene().AnimationsCount == 0 and not board.scene().HasItemOnCursor then
        any(STROKES_OF_FATE)()
    end
end

local ON_BOARD = {
    { 220, "merge", merge },
    { 130, "emitter", function() tap(point_of(any(board.scene().Emitters))) end },
    { 80, "move", function() flick(any_item(), any_cell()) end },
    { 70, "select", function() tap(any { any_cell, any_item }()) end },
    { 50, "use", function() tap(board.scene().SelectedCell or any_item()) end },
    { 50, "panel", function() tap_if_shown(any { "Sell", "Sell", "Undo", "OpenBubble", "StackButton" }) end },
    { 20, "task", function() tap(any_task()) end },
    { 20, "deliver", function() flick(any_item(), any_task()) end },
    { 15, "stow", function() flick(any_item(), point_of(try_find("Inventory"))) end },
    { 90, "fate", tempt_fate },
}

local IN_SCENE = {
    main_screen = ON_MAIN_SCREEN,
    [board.SCENE] = ON_BOARD,
    event_merge1_ms = { { 40, "play", function() tap_if_shown("event_merge1_ms/Play") end } },
    event_boardgame_ms = { { 40, "throw", function() tap_if_shown("event_boardgame_ms/Throw") end } },
}

local function pick_action()
    local here = not game.window() and IN_SCENE[game.scene()] or {}
    local choices = table.move(here, 1, #here, #ANYWHERE + 1, { table.unpack(ANYWHERE) })
    local total = 0
    for _, choice in ipairs(choices) do
        total = total + choice[1]
    end
    local draw = Random.Range(0, total)
    for _, choice in ipairs(choices) do
        draw = draw - choice[1]
        if draw < 0 then
            return choice[2], choice[3]
        end
    end
end

-- What must hold

local function expect_no_debt()
    for _, currency in ipairs(game.scene() ~= "" and board.CURRENCIES or {}) do
        assert(board.balance(currency) >= 0, currency .. " is negative")
    end
end

--- What still moves on the board, or nil.
local function board_unrest()
    if board.scene().HasItemOnCursor then
        return "an item is still held"
    elseif board.scene().AnimationsCount > 0 then
        return "an item is still moving"
    end
    for _, cell in ipairs(board.scene().Board.Cells) do
        if cell.HasAnimation then
            return ("cell %d is busy"):format(cell.Index)
        end
    end
end

--- The test advert, while it shows. It lies over everything and waits for the player to close it.
local function advert()
    local card = try_find("TestAdvertCanvas/Card") and try_find("TestAdvertCanvas"):GetComponent("TestAdvertCard")
    return card and card.IsShown and card or nil
end

--- What is still going on, or nil. The board's animations stand still under a window.
local function unrest()
    local window = game.window()
    if advert() then
        return "the advert is still up"
    elseif window then
        return not window.Interactive and window.Name .. " takes no input"
    elseif game.scene() == "" or not game.takes_input() then
        return "the controls are off"
    end
    return on_board() and board_unrest()
end

local function come_to_rest()
    for finger = 1, 2 do
        fingers_down[finger] = nil
        release(finger)
    end
    local deadline = Time.Now + 15
    while unrest() do
        assert(Time.Now < deadline, unrest())
        -- As a player who lets go does, once the advert has paid.
        local shown = advert()
        if shown and shown.SecondsLeft == 0 then
            tap("TestAdvertCanvas/Close")
        end
        wait_frames(3)
    end
    if on_board() and not board_unrest() then
        board.expect_saved()
    end
end

local function is_playing()
    return autoplay.is_at(board.SCENE) and #board.tasks() > 0
end

local function is_over()
    return game.scene() ~= "" and board.player().Level > LAST_LEVEL and try_find("Win1BtnDlg")
end

--- No animation may leave an item hidden, shrunk or wrongly marked, or its travelling copy behind.
local function expect_tidy_board()
    local wanted, held = {}, 0
    for _, task_key in ipairs(board.tasks()) do
        wanted[task_key] = true
    end
    for _, cell in ipairs(board.scene().Board.Cells) do
        local item = cell.BoardItem
        local function expect(condition, problem)
            assert(condition, ("%s in cell %d %s"):format(board.at(cell.Index), cell.Index, problem))
        end
        held = held + (item.Node.ActiveInHierarchy and 1 or 0)
        expect(item.Node.ActiveInHierarchy == (board.at(cell.Index) ~= ""), "is shown or hidden wrongly")
        if item.IsActive and item.BlockLevel == 0 then
            expect(item.IconImage.IsActiveAndEnabled, "has no icon")
            expect(math.abs(item.Node.LocalScale.x - 1) < 0.01 or board.scene().hintController.Active, "is scaled")
            expect(item.TaskMark == (wanted[board.at(cell.Index)] == true), "is marked wrongly")
        end
    end
    assert(#board.scene().Node:GetComponentsInChildren("UiBoardItemAbstract") == held, "a copy of an item is left")
end

local function expect_true_counters()
    for _, currency in ipairs({ "Gold", "Diamonds" }) do
        wait_until(function()
            return board.text(currency .. "Counter/Value"):gsub("%D", "") == tostring(board.balance(currency))
        end, 5, "the counter of " .. currency)
    end
end

--- From wherever the monkey has left it, a sensible player gets to the board, and it answers to a tap.
local function expect_playable()
    autoplay.play_until(function() return is_playing() or is_over() end, 400)
    wait(0.2)
    come_to_rest()
    if not is_playing() then
        return
    end
    expect_tidy_board()
    for _, cell in ipairs(board.scene().Board:GetCellsWithItems()) do
        if cell.BoardItem.BlockLevel == 0 and cell ~= board.scene().SelectedCell and not story.step() then
            tap(cell)
            assert(board.scene().SelectedCell == cell, "the board takes no taps")
            break
        end
    end
    expect_true_counters()
end

-- The clock is set back while the game is minimised.
allow_error("Session stop time is earlier than start time")
-- The test store's sheet is tapped at random too: a declined or unavailable purchase is logged as an error.
allow_error("The test store declined the payment")
allow_error("PayState: Fail")
allow_error("PayState: ItemUnavailable")
-- A pack tapped again while the store still holds its last purchase, pending or not yet consumed, is refused as owned.
allow_error("not yet consumed")
-- The clock jumps too: a tournament that ends while its join window is answered refuses the start, as it must.
allow_error("Game event 'event_tournament' has 'Inactive' state")
allow_error("Game event 'event_boardgame' has 'Inactive' state")

--- What the monkey must get to in a long run: the windows and scenes of the timed events, the shop, the wheel and the
--- shed. The debug console is left out: it opens only from its key.
local FEATURES = {
    "WinEventMerge", "event_merge1_ms", "event_merge1", "WinGoldenPassIntro", "WinGoldenPass", "WinFortuneWheel",
    "WinBank", "WinTournamentJoin", "WinBoardGameJoin", "event_boardgame_ms", "garden_shed",
}
local reached = {}
after_each_frame(function()
    local window = game.window()
    reached[game.scene()] = true
    if window then
        reached[window.Name] = true
    end
end)

local function reach_report()
    local all, missed = {}, {}
    for name in pairs(reached) do
        all[#all + 1] = name ~= "" and name or nil
    end
    table.sort(all)
    for _, name in ipairs(FEATURES) do
        missed[#missed + 1] = not reached[name] and name or nil
    end
    return ("reached: %s\nnot reached: %s"):format(table.concat(all, " "), table.concat(missed, " "))
end

local recent, rests = {}, 0

local function run()
    for number = 1, ACTIONS do
        local name, act = pick_action()
        recent[number], recent[number - 20] = ("%d %s"):format(number, name), nil
        recent.last = number
        act()
        expect_no_debt()

        if number % ACTIONS_BETWEEN_RESTS == 0 then
            come_to_rest()
            rests = rests + 1
            if rests % RESTS_BETWEEN_TRIALS == 0 then
                expect_playable()
            end
        end
    end
end

local succeeded, failure = xpcall(run, debug.traceback)
if not succeeded then
    if args[2] then
        screenshot(args[2])
    end
    error(("%s\nin the scene '%s', after the actions %s"):format(failure, game.scene(),
        table.concat(recent, ", ", math.max(recent.last - 19, 1), recent.last)), 0)
end
print(("%d actions and %d frames, up to level %d"):format(ACTIONS, Time.FrameCount, board.player().Level))

-- All along, every analytics provider and every error and report sender was at work.
come_to_rest()
require("senders").expect_on()
print(reach_report())
