-- Teaches the board, one lesson at a time, each when it first matters. `this` is the board's scene, and the steps'
-- looks are in _configs/tutorial_config.lua.
--
-- Only completed steps are saved. What to show is worked out from the board as it stands, so a restart needs no care.
local ChainType = import("Game.MergeGames.Common.ChainType")
local Container = import("OrvelEngine.Container")
local TutorialHelper = import("Game.TutorialSystem.TutorialHelper")

--- Completed last; from then on the board is left alone.
local ALL_LESSONS = "board_lessons"
--- A tip gives up after this many moves that ignore it.
local TIP_PATIENCE = 3
--- A tip's popup may cover the bottom row, which begins with this cell.
local FIRST_COVERED_CELL = 56

local tutorial = Container.Get("Game.TutorialSystem.ITutorial")

local function node_named(name)
    return TutorialHelper.TrySearchTargetObject(this.Node, name)
end

local function chain_of(item)
    return this.Settings.ChainsInfo:TryGetInfo(item.Type)
end

--- The cells whose items can be moved, merged and sold, and that no order asks for.
local function spare_cells()
    local cells = {}
    for _, cell in ipairs(this.Board:GetCellsWithItems()) do
        local item = cell.BoardItem
        local usable = not item.Locked and not item.InBubble and item.BlockLevel < 1
        if usable and not item.TaskMark and chain_of(item).ChainType == ChainType.Item then
            cells[#cells + 1] = cell
        end
    end
    return cells
end

local function least_valuable_cell()
    local least
    for _, cell in ipairs(spare_cells()) do
        if cell.Index < FIRST_COVERED_CELL and (not least or cell.BoardItem.Level < least.BoardItem.Level) then
            least = cell
        end
    end
    return least
end

local function find_pair()
    local first_of = {}
    for _, cell in ipairs(spare_cells()) do
        local item = cell.BoardItem
        if first_of[item.Key] then
            return first_of[item.Key].Node, cell.Node
        elseif item.Level < chain_of(item).MaxLevel then
            first_of[item.Key] = cell
        end
    end
end

local function find_emitter()
    for _, emitter in ipairs(this.Emitters) do
        if not emitter.Locked and this.Board:HasFreeCells(1) then
            return emitter.Node
        end
    end
end

--- Making room is taught when the board gets crowded, and at the latest in the given level.
local function room_matters(free_cells, level)
    return tutorial:IsCompleted("hand_over") and (this.Level >= level or #this.Board:GetFreeCells() <= free_cells)
end

local function can_sell()
    return this.SelectedCell and node_named("Sell").ActiveInHierarchy
end

--- The most urgent first. `targets` gives the nodes to point at, or nothing while the lesson cannot be given.
--- `is_done` completes it without a move of its own.
local LESSONS = {
    {
        name = "hand_over",
        targets = function()
            for _, task in ipairs(this.TaskBoard.Tasks) do
                if task.BoardItem.TaskMark then
                    return task.BoardItem.Node
                end
            end
        end,
    },
    { name = "merge", targets = find_pair },
    { name = "emitter", targets = find_emitter },
    {
        name = "second_item",
        is_done = function() return tutorial:IsCompleted("merge") or find_pair() end,
        targets = function() return spare_cells()[1] and find_emitter() end,
    },
    {
        name = "sell",
        is_tip = true,
        targets = function()
            if tutorial:IsCompleted("sell_pick") and can_sell() then
                return node_named("Sell")
            end
        end,
    },
    {
        name = "sell_pick",
        is_tip = true,
        is_done = function() return room_matters(8, 4) and can_sell() end,
        targets = function()
            local cell = room_matters(8, 4) and least_valuable_cell()
            return cell and cell.Node or nil
        end,
    },
    {
        name = "inventory",
        is_tip = true,
        is_done = function()
            for _, key in ipairs(this.InventoryItemsKeys) do
                if key ~= "" then
                    return true
                end
            end
        end,
        targets = function()
            local cell = room_matters(4, 6) and least_valuable_cell()
            if cell then
                return cell.Node, node_named("Inventory")
            end
        end,
    },
}

local shown, shown_targets, moves_left
local board_changed, last_selected = true, nil

local function is_showing()
    return tutorial.IsActive and shown ~= nil
end

local function complete(name)
    if is_showing() and shown.name == name then
        tutorial:Hide()
    else
        tutorial:SetCompleted(name)
    end
end

--- Keeps the hand on its subject while items move, and ends a lesson that has lost it.
local function follow_board()
    local targets = { shown.targets() }
    if not targets[1] then
        tutorial:Hide()
    elseif targets[1] ~= shown_targets[1] or targets[2] ~= shown_targets[2] or shown.name == "hand_over" then
        shown_targets = targets
        local hand = tutorial.CurrentEntity.Animations[1]
        hand:ApplySettings()
        hand:Start()
    end
end

local function start_next_lesson()
    local any_left = false
    for _, lesson in ipairs(LESSONS) do
        if not tutorial:IsCompleted(lesson.name) then
            any_left = true
            local targets = { lesson.targets() }
            if targets[1] then
                shown, shown_targets, moves_left = lesson, targets, TIP_PATIENCE
                tutorial:Show(lesson.name, function()
                    shown, board_changed = nil, true
                end)
                return
            end
        end
    end
    if not any_left then
        tutorial:SetCompleted(ALL_LESSONS)
    end
end

local lessons = {}

function lessons.on_board_changed()
    board_changed = true
end

--- The player has done what these steps teach, shown or not.
function lessons.on_move(...)
    if tutorial:IsCompleted(ALL_LESSONS) then
        return
    end
    for _, name in ipairs({ ... }) do
        complete(name)
    end
    if is_showing() and shown.is_tip then
        moves_left = moves_left - 1
        if moves_left == 0 then
            tutorial:Hide()
        end
    end
end

function lessons.aim(hand)
    for _, node in ipairs(shown_targets) do
        hand:AddTarget(node)
    end
end

--- For every frame. Tells whether a step is on screen.
function lessons.update()
    if tutorial:IsCompleted(ALL_LESSONS) then
        return false
    end
    local is_quiet = this.AnimationsCount == 0 and not this.HasItemOnCursor
    if is_quiet and (board_changed or this.SelectedCell ~= last_selected) then
        board_changed, last_selected = false, this.SelectedCell
        for _, lesson in ipairs(LESSONS) do
            if lesson.is_done and lesson.is_done() then
                complete(lesson.name)
            end
        end
        if is_showing() then
            follow_board()
        elseif not tutorial.IsActive and not this.TaskBoard:IsTasksCompleted() then
            start_next_lesson()
        end
    end
    return tutorial.IsActive
end

return lessons
