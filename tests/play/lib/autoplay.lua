-- A patient player, who serves the open tasks with real taps and drags, and skips time rather than pay.
local board = require("board")

local autoplay = {}

local REST_SECONDS = 600

--- For each chain that a task asks for, the lowest level that one does.
local function wanted_levels()
    local wanted = {}
    for _, task in ipairs(board.scene().TaskBoard.Tasks) do
        local item = task.BoardItem
        wanted[item.Type] = math.min(wanted[item.Type] or item.Level, item.Level)
    end
    return wanted
end

local function items()
    local list = {}
    for index, cell in ipairs(board.scene().Board.Cells) do
        local item = cell.BoardItem
        if item.IsActive and item.BlockLevel == 0 and not item.InBubble then
            list[#list + 1] = { cell = index - 1, key = item.Key, chain = item.Type, level = item.Level,
                locked = item.Locked }
        end
    end
    return list
end

local function serve()
    local first = board.scene().TaskBoard.Tasks[1]
    if first.BoardItem.TaskMark then
        board.tap(first)
        return true
    end
end

local function merge(wanted)
    local seen = {}
    for _, item in ipairs(items()) do
        local twin = seen[item.key]
        if twin and not (twin.locked and item.locked) and item.level < (wanted[item.chain] or 0) then
            board.drag(item.locked and twin.cell or item.cell, item.locked and item.cell or twin.cell)
            return true
        end
        seen[item.key] = item
    end
end

--- On a full board, sells or collects the smallest item that it can spare.
local function make_room(wanted)
    if board.scene().Board:HasFreeCells(1) then
        return false
    end
    local list = items()
    local function worth(item)
        return item.level + (item.level <= (wanted[item.chain] or 0) and 100 or 0)
    end
    table.sort(list, function(a, b) return worth(a) < worth(b) end)
    for _, item in ipairs(list) do
        board.scene():SkipSelectedCell()
        board.tap(item.cell)
        board.tap(try_find("Sell") and "Sell" or item.cell)
        if board.at(item.cell) == "" then
            return true
        end
    end
    error("the board is full, and nothing on it can be sold")
end

local function drop(wanted)
    for _, emitter in ipairs(board.scene().Emitters) do
        for _, item in ipairs(emitter.ItemsDropList) do
            if wanted[item.Type] and not emitter.Locked and board.balance("Energy") > 0 then
                board.tap(emitter)
                return true
            end
        end
    end
end

--- Does one thing towards the open tasks.
function autoplay.step()
    local wanted = wanted_levels()
    if not (serve() or merge(wanted) or make_room(wanted) or drop(wanted)) then
        skip_time(REST_SECONDS)
        wait(1.1)
    end
end

--- Plays until no task is open, and gives the number of steps. `between` runs before each, to answer what pops up.
function autoplay.finish_tasks(between)
    for steps = 0, 2000 do
        if between then
            between()
        end
        if #board.tasks() == 0 then
            return steps
        end
        autoplay.step()
    end
    error("the level does not end: " .. board.snapshot())
end

return autoplay
