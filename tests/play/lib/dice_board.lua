-- The dice board game as a player meets it against the local services: the join at level 6, throws on the board that
-- each cost the price once and walk exactly the total the dice show, a box of cards where one is won, and a restart
-- that keeps the board and walks a throw it cut short to its end.
local EventState = import("OrvelEngine.GameEvents.EventState")
local chests = require("chests")
local game = require("game")

local dice_board = { SCENE = "event_boardgame_ms", TILES = 28 }

--- Closes whatever window is up, as the back key does.
dice_board.close_windows = game.close_windows

--- The board game's event info.
function dice_board.info()
    return game.event("event_boardgame") or error("no board game")
end

--- On the main screen, with the board game offered and its points gathered: joins through the join window that the
--- event's tile opens.
function dice_board.join_offered(event)
    assert(event.State == EventState.Active, "the board game is not offered")
    dice_board.close_windows()
    tap("main_screen/EventBoardGame")
    find("WinBoardGameJoin")
    wait(1)
    tap("WinBoardGameJoin/Ok")
    wait_until(function() return event.State == EventState.Started end, 20, "the join")
    dice_board.close_windows()
end

--- Starts the game, reaches level 6, gathers the points to join, joins through the join window and adds the tickets of
--- `throws` more throws.
function dice_board.join(throws)
    game.start()
    game.wait_for_scene("main_screen")
    dice_board.close_windows()
    local event = dice_board.info()
    game.service("Game.IPlayerGame").Level = 6
    wait_until(function() return event.State == EventState.Active end, 20, "the board game at level 6")
    dice_board.close_windows()
    local runtime = event.GameEventTournament
    runtime:PostScore(runtime.MinScoreToJoin, function() end)
    wait(1)
    dice_board.join_offered(event)
    event:AddTickets(throws * event.RollPrice)
    return event
end

--- Opens the board from the event's button and gives its screen.
function dice_board.open(event)
    event:OnMainButtonClickAction()
    game.wait_for_scene(dice_board.SCENE)
    wait(1)
    dice_board.close_windows()
    return find(dice_board.SCENE):GetComponent("Game.GameEvents.BoardGame.BoardGameMainScreen")
end

--- After a move: a box of cards, a bonus's popup or the strip's climb may follow. A box takes its claims only once its
--- scene has settled.
function dice_board.after_move()
    wait(1)
    if game.scene() ~= dice_board.SCENE then
        chests.wait_for("the box of cards")
        chests.claim_all()
        game.wait_for_scene(dice_board.SCENE)
        wait(1)
    end
    dice_board.close_windows()
end

--- Throws on the open board: the throw costs the price once, unless it is free, and the token walks exactly the total
--- that the dice show. `mid_throw()`, when given, is called as the dice roll.
function dice_board.throw(event, screen, mid_throw)
    local tickets, price, from = event.Tickets, event.RollPrice, screen.TokenPos
    local free = screen.FlagFreeRoll
    local backwards = screen.FlagMoveBack
    tap(dice_board.SCENE .. "/Throw")
    wait(0.5)
    if mid_throw then
        mid_throw()
    end
    wait_until(function() return not screen.Moving end, 30, "the move's end")
    local dice = find(dice_board.SCENE .. "/DiceView"):GetComponent("Game.GameEvents.BoardGame.Dice")
    local total = dice:GetValue()
    assert(total >= 2 and total <= 12, "a total of two dice: " .. total)
    local tiles = dice_board.TILES
    local walked = backwards and (from - screen.TokenPos) % tiles or (screen.TokenPos - from) % tiles
    assert(walked == total % tiles, ("walked %d for a total of %d"):format(walked, total))
    assert(event.Tickets == (free and tickets or tickets - price), "the price is paid once")
    -- A box of cards opens where the token stops on one.
    dice_board.after_move()
end

--- Throws a total of `steps` on the open board, without the dice, and waits for the move and what follows it.
function dice_board.walk(screen, steps)
    screen:Roll(steps)
    wait_until(function() return not screen.Moving end, 30, "the move's end")
    dice_board.after_move()
end

--- On the main screen, with the board game joined: opens the board and gives the event and its screen.
function dice_board.enter()
    dice_board.close_windows()
    local event = dice_board.info()
    return event, dice_board.open(event)
end

--- Plays it through; `shot(name)` is called where a screenshot shows the board at rest, mid-throw and with a popup.
function dice_board.play(shot)
    local event = dice_board.join(4)
    local info, close_windows = dice_board.info, dice_board.close_windows

    event:OnMainButtonClickAction()
    game.wait_for_scene("event_boardgame_ms")
    wait(2)
    close_windows()
    local screen = find("event_boardgame_ms"):GetComponent("Game.GameEvents.BoardGame.BoardGameMainScreen")
    assert(screen.TokenPos == 0, "a fresh board starts on the start tile")
    shot("board_at_rest")

    local function throw(name)
        dice_board.throw(event, screen, name and function() shot(name .. "_mid_throw") end)
    end

    throw("board")
    for _ = 1, 8 do
        throw()
    end
    assert(log_count(": Roll: ") == 0, "every replay lands as recorded")

    -- The floating points of a move.
    local from = screen.TokenPos
    tap("event_boardgame_ms/Throw")
    wait_until(function() return screen.TokenPos ~= from end, 10, "the first step")
    wait(0.6)
    shot("board_with_popup")
    wait_until(function() return not screen.Moving end, 30, "the move's end")
    wait(2)
    close_windows()

    local function reenter()
        soft_restart()
        game.wait_for_scene("main_screen")
        close_windows()
        event = info()
        event:OnMainButtonClickAction()
        game.wait_for_scene("event_boardgame_ms")
        wait(2)
        close_windows()
        screen = find("event_boardgame_ms"):GetComponent("Game.GameEvents.BoardGame.BoardGameMainScreen")
    end

    -- The board survives a restart.
    local at, tickets = screen.TokenPos, event.Tickets
    reenter()
    assert(screen.TokenPos == at, "the token stays where it stood")
    assert(event.Tickets == tickets, "and the tickets with it")

    -- A move cut short by a restart stays paid, once, and the next start walks it to its total.
    event:AddTickets(40)
    while screen.FlagFreeRoll or screen.FlagMoveBack do
        throw()
    end
    at, tickets = screen.TokenPos, event.Tickets
    tap("event_boardgame_ms/Throw")
    wait_until(function() return screen.TokenPos ~= at end, 10, "the first step")
    local total = find(dice_board.SCENE .. "/DiceView"):GetComponent("Game.GameEvents.BoardGame.Dice"):GetValue()
    assert(event.Tickets == tickets - event.RollPrice, "the throw is paid as it is thrown")
    reenter()
    wait_until(function() return not screen.Moving end, 30, "the cut move's end")
    assert(screen.TokenPos == (at + total) % dice_board.TILES,
        ("the cut move ended on %d, not %d tiles on from %d"):format(screen.TokenPos, total, at))
    assert(event.Tickets == tickets - event.RollPrice, "the cut move was paid once")
    dice_board.after_move()
end

return dice_board
