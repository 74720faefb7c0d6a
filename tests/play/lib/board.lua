-- Driving the main board with real pointer events. Cells are numbered row by row from 0, seven to a row. Each step
-- returns once the board has come to rest.
local game = require("game")
local CurrencyType = import("Game.CurrencyType")
local DataAccess = import("OrvelEngine.DataAccess")

--- `ENERGY` is what a drop from an emitter costs.
local board = {
    SCENE = "merge_game", CELLS = 63, CURRENCIES = { "Energy", "Gold", "Diamonds", "Stars" }, ENERGY = "Energy",
}

-- Looking

function board.scene()
    return game.service("OrvelEngine.IScenesManager"):GetSceneObject(board.SCENE)
end

function board.storage()
    return game.service("Game.MergeGames.MergeGame.IDbAccess")
end

function board.player()
    return game.service("Game.IPlayerGame")
end

--- The player's "Gold", "Energy", "Diamonds" or "Stars".
function board.balance(currency)
    return board.player():GetCurrencyValue(CurrencyType[currency])
end

function board.cell(index)
    return board.scene().Board[index]
end

function board.item(index)
    return board.cell(index).BoardItem
end

--- What a cell holds: "" for nothing, "#" for a blocker, "a1" for an item, "a1@" in a web and "(a1)" in a bubble.
function board.at(index)
    local item = board.item(index)
    if item.BlockLevel > 0 then
        return "#"
    end
    return (item.InBubble and "(%s)" or item.Locked and "%s@" or "%s"):format(item.Key)
end

--- The cells for which `board.at` gives `what`.
function board.find(what)
    local found = {}
    for index = 0, board.CELLS - 1 do
        if board.at(index) == what then
            found[#found + 1] = index
        end
    end
    return found
end

--- The keys that the open tasks ask for, from left to right.
function board.tasks()
    local keys = {}
    for position, task in ipairs(board.scene().TaskBoard.Tasks) do
        keys[position] = task.BoardItem.Key
    end
    return keys
end

--- The first open task that asks for `key`.
function board.task(key)
    for _, task in ipairs(board.scene().TaskBoard.Tasks) do
        if task.BoardItem.Key == key then
            return task
        end
    end
    error(("no open task asks for %s"):format(key), 2)
end

--- The level's emitter of that number, from 1.
function board.emitter(number)
    return board.scene().Emitters[number]
end

function board.text(path)
    return find(path):GetComponent("Text").text
end

--- All that a restart must bring back, as one text.
function board.snapshot()
    local parts = { "level " .. board.player().Level }
    for index = 0, board.CELLS - 1 do
        if board.at(index) ~= "" then
            local contents = table.concat(board.item(index).ContainerItems or {}, "+")
            parts[#parts + 1] = ("%d=%s%s"):format(index, board.at(index), contents)
        end
    end
    local tasks = board.tasks()
    table.sort(tasks)
    parts[#parts + 1] = "tasks " .. table.concat(tasks, ",")
    parts[#parts + 1] = "bag " .. table.concat(board.scene().InventoryItemsKeys, ",")
    for _, emitter in ipairs(board.scene().Emitters) do
        parts[#parts + 1] = ("emitter %d/%d"):format(emitter.ItemsCount, emitter.Drop)
    end
    for _, currency in ipairs(board.CURRENCIES) do
        parts[#parts + 1] = currency .. " " .. board.balance(currency)
    end
    return table.concat(parts, "; ")
end

--- Fails unless the cells, given by index, hold what `board.at` would call so.
function board.expect(cells)
    for index, what in pairs(cells) do
        if board.at(index) ~= what then
            error(("cell %d holds '%s', not '%s'"):format(index, board.at(index), what), 2)
        end
    end
end

function board.expect_equal(actual, expected)
    if actual ~= expected then
        error(("expected '%s'\n but got '%s'"):format(expected, actual), 2)
    end
end

--- Fails unless the save holds the cells, tasks, bag and balances that are shown. The board must be at rest.
function board.expect_saved()
    local function expect(what, saved, shown)
        if saved ~= shown then
            error(("%s is saved as '%s' but shown as '%s'"):format(what, saved, shown), 3)
        end
    end
    local function keys_of(rows)
        local keys = {}
        for position, row in ipairs(rows) do
            keys[position] = row.Key
        end
        return keys
    end
    local function sorted(keys)
        table.sort(keys)
        return table.concat(keys, ",")
    end

    local scene, storage = board.scene(), board.storage()
    local rows = storage:ReadBoard()
    for position, cell in ipairs(scene.Board.Cells) do
        local item, row = cell.BoardItem, rows[position - 1]
        local shown = item.BlockLevel > 0 and "#" or item.Key .. item:GetData()
        expect("cell " .. position - 1, row and row.Key .. row.Data or "", shown)
    end
    expect("the tasks", sorted(keys_of(storage:ReadTasks())), sorted(board.tasks()))
    expect("the bag", table.concat(keys_of(storage:ReadInventory()), ","), table.concat(scene.InventoryItemsKeys, ","))
    for _, currency in ipairs(board.CURRENCIES) do
        expect(currency, DataAccess.Instance:GlobalValueGet(currency:lower(), 0), board.balance(currency))
    end
end

-- Getting there

--- Waits for the board's animations, unless a window has stopped them.
function board.settle()
    wait_frames(2)
    wait_until(function() return board.scene().AnimationsCount == 0 or game.window() end, 10, "the board's animations")
    wait_frames(2)
end

--- Goes to the board from whichever scene is shown.
function board.open()
    game.service("OrvelEngine.IScenesManager"):SwitchScene(board.SCENE)
    game.wait_for_scene(board.SCENE)
    board.settle()
end

--- Puts plain items into cells, given by index, and saves those cells. The key "" empties a cell; a box comes as
--- its key and what it holds, `{ "box1", { "a1", "b1" } }`.
function board.arrange(cells)
    for index, item in pairs(cells) do
        local key, contents = item, nil
        if type(item) == "table" then
            key, contents = item[1], item[2]
        end
        assert(arrange_cell(index, key, contents), ("the board took no %s into cell %d"):format(key, index))
    end
    wait_frames(1)
end

--- Adds items to the stack of bought ones. The last becomes its top.
function board.stack(item_keys)
    board.storage():AddItemsToStack(item_keys)
    board.scene().TaskBoard:UpdateLayoutSize()
    wait_frames(2)
end

--- Puts an item into every free cell.
function board.fill(item_key)
    local cells = {}
    for _, index in ipairs(board.find("")) do
        cells[index] = item_key
    end
    board.arrange(cells)
end

function board.set_balance(currency, amount)
    assert(board.player():ModifyCurrency(CurrencyType[currency], amount - board.balance(currency)))
end

-- Playing. A target is a cell's index, or anything that `tap` takes.

local function resolve(target)
    return math.type(target) == "integer" and board.cell(target) or target
end

function board.tap(target)
    tap(resolve(target))
    board.settle()
end

function board.drag(from, to)
    drag(resolve(from), resolve(to))
    board.settle()
end

--- Selects an item, unless it is selected, and taps it again.
function board.use(index)
    if board.scene().SelectedCell ~= board.cell(index) then
        board.tap(index)
    end
    board.tap(index)
end

--- Waits for a window to have opened, taps something in it and lets the result play out.
function board.tap_in(window, path)
    wait_until(function() return find(window):GetComponent(window).Interactive end, 10, window)
    tap(type(path) == "string" and window .. "/" .. path or path)
    wait(0.6)
end

--- Completes each of the level's tasks with its item put in cell 31, and waits for the level's window to settle.
function board.complete_level()
    for _, item_key in ipairs(board.tasks()) do
        board.arrange { [31] = item_key }
        board.tap(board.task(item_key))
    end
    find("WinLevelCompleted")
    wait(1)
end

--- Takes the reward of a completed level, which leads back to the main screen.
function board.claim()
    board.tap_in("WinLevelCompleted", "Ok")
    game.wait_for_scene("main_screen")
end

return board
