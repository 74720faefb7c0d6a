-- What the three merge-event boards share: every hook that a board's scene calls, driven by the event's own data.
-- An event's board script loads this file, asks for the hooks over its data and sets each as its global:
--
--   chains       as in merge_game/chains.lua: name, levels, locale, and `currency` with `values` or `contents`
--   map          63 entries, row by row, as _board_layout.lua reads them
--   start        the keys of the items laid on free cells of a fresh board
--   tasks        { key, points } in the order they are offered; `view_ports` how many show, by tasks completed
--   emitters     key, min, max, cool_down (seconds), sell, price (event energy a drop), drops (keys, cycled)
--   ads_bubble_items  what a merge may rarely offer in a bubble that a video opens
--   main_screen  the scene that the back button opens
local Constants = import("Game.Constants")
local EmitterConfig = import("Game.MergeGames.MergeEvent1.EmitterConfig")
local Random = import("Platform.Random")

local board_script = dofile("/merge_game/_board_script.lua")
local chain_info, play_effect = board_script.chain_info, board_script.play_effect

local events = require("events")

local board = {}

--- Keys toward the golden pass for each task done while it runs.
local KEYS_PER_TASK = 1
local BUBBLE_SECONDS = 60 * 60
--- Diamonds to open a bubble of an item of that level.
local BUBBLE_PRICE_PER_LEVEL = 3
--- The most diamonds for which a bubble also opens for a video.
local BUBBLE_VIDEO_PRICE = 9
--- Diamonds for each started block of this many seconds of an emitter's recharge.
local UNLOCK_SECONDS_PER_DIAMOND = 90
local ADS_BUBBLE_CHANCE = 0.04

--- The hooks of a board over `data`, by their names without "extern_".
function board.hooks(data)
    local hooks = {}
    local named, emitters = {}, {}
    for _, chain in ipairs(data.chains) do
        named[chain.name] = chain
    end
    for _, emitter in ipairs(data.emitters) do
        emitters[emitter.key] = emitter
    end

    -- Settings

    function hooks.FetchSettitngs(settings)
        settings.BoardSize = { 7, 9 }
        settings.BoardItemMoveTime = 0.14
        settings.BoardItemDropTime = 0.36
        settings.BoardItemMergeMoveTime = 0.07
        settings.BoardItemMergeTime = 0.14
        settings.BubbleLifeTime = BUBBLE_SECONDS
        settings.BubbleTimeoutItem = data.bubble_timeout_item
        for _, chain in ipairs(data.chains) do
            settings.ChainsInfo:Add(chain.name, chain_info(chain))
        end
        for _, entry in ipairs(data.map) do
            settings:AddMapItem(entry)
        end
        for _, key in ipairs(data.start) do
            settings:AddItemAtStart(key)
        end
        for _, task in ipairs(data.tasks) do
            settings:AddTaskItem(task[1])
            settings:AddTaskPoints(task[2])
        end
        for _, count in ipairs(data.view_ports) do
            settings:AddTaskViewport(count)
        end
        for _, emitter in ipairs(data.emitters) do
            local config = EmitterConfig(emitter.key, settings.ChainsInfo, emitter.min, emitter.max,
                emitter.cool_down, emitter.sell == true)
            for _, drop in ipairs(emitter.drops) do
                config:AddDropItem(drop, settings.ChainsInfo)
            end
            settings:AddEmitter(emitter.key, config)
        end
    end

    -- The board has no levels, no bag and no stack of bought items.
    function hooks.GetLevel(_level)
        return nil
    end
    function hooks.GetInventorySlotPrice(_slots)
        return 0
    end
    function hooks.OnBalanceChanged() end
    function hooks.OnLevelTaskCompleted(_level, _completed, _item, continue)
        continue()
    end

    function hooks.OnClickBack()
        this.ScenesManager:SwitchScene(data.main_screen or Constants.MainScreenSceneName)
    end

    -- Items

    function hooks.GetItemSellPrice(chain, level)
        return named[chain] and not named[chain].currency and level or 0
    end

    function hooks.GetCurrencyValue(chain, level)
        return named[chain] and named[chain].values and named[chain].values[level] or 0
    end

    function hooks.GetContainer(chain, level)
        return named[chain] and named[chain].contents and named[chain].contents[level]
    end

    function hooks.IsContainerWithLockedItems(_chain)
        return false
    end

    -- Emitters

    function hooks.GetDropPrice(key)
        return emitters[key] and emitters[key].price or 0
    end

    function hooks.GetUnlockEmitterItemCountByAds(key)
        return emitters[key] and emitters[key].min or 0
    end

    function hooks.GetEmitterUnlockPrice(_key, seconds_left)
        if seconds_left <= 0 then
            return 0
        end
        return (seconds_left + UNLOCK_SECONDS_PER_DIAMOND - 1) // UNLOCK_SECONDS_PER_DIAMOND
    end

    -- Bubbles

    function hooks.IsNeedShowBubbleOnMerge(item, count, _is_new)
        local chain = named[item.Type]
        if not chain or chain.currency or chain.contents or item.Level < 3 then
            return false
        end
        -- Fewer bubbles while the board holds more of the same.
        return Random.Value < 0.08 / math.max(count, 1)
    end

    function hooks.GetRemoveBubblePrice(_chain, level)
        return level * BUBBLE_PRICE_PER_LEVEL
    end

    function hooks.GetAdsBubbleItem()
        if Random.Value >= ADS_BUBBLE_CHANCE or #data.ads_bubble_items == 0 then
            return ""
        end
        return data.ads_bubble_items[math.floor(Random.Value * #data.ads_bubble_items) + 1]
    end

    function hooks.CanOpenBubbleByAds(price)
        return price <= BUBBLE_VIDEO_PRICE
    end

    function hooks.OpenBubbleByAds() end
    function hooks.AdsBubbleRemoved() end

    -- What the player does

    function hooks.OnDragBeginCell(_cell) end

    function hooks.OnMergeItems(_dragged, cell)
        play_effect("merge_burst", cell)
    end

    function hooks.OnMergeAnimCompleted(_cell) end

    function hooks.OnEmitterClick(_item) end
    function hooks.OnCellDoubleClick(_cell) end

    function hooks.OnSellItem(cell)
        play_effect("puff", cell)
    end

    function hooks.OnTaskCompleteByClick(task)
        play_effect("merge_burst", task.BoardItem)
        events.add_keys(KEYS_PER_TASK)
    end

    -- The event boards teach nothing of their own.
    function hooks.CheckTutorial() end
    function hooks.TryShowTutorial()
        return false
    end

    return hooks
end

--- Sets every hook of a merge-event board as the board script's externs, in `env`, the script's environment.
function board.install(env, data)
    local hooks = board.hooks(data)
    env.extern_FetchSettitngs = hooks.FetchSettitngs
    env.extern_GetLevel = hooks.GetLevel
    env.extern_GetInventorySlotPrice = hooks.GetInventorySlotPrice
    env.extern_OnBalanceChanged = hooks.OnBalanceChanged
    env.extern_OnLevelTaskCompleted = hooks.OnLevelTaskCompleted
    env.extern_OnClickBack = hooks.OnClickBack
    env.extern_GetItemSellPrice = hooks.GetItemSellPrice
    env.extern_GetCurrencyValue = hooks.GetCurrencyValue
    env.extern_GetContainer = hooks.GetContainer
    env.extern_IsContainerWithLockedItems = hooks.IsContainerWithLockedItems
    env.extern_GetDropPrice = hooks.GetDropPrice
    env.extern_GetUnlockEmitterItemCountByAds = hooks.GetUnlockEmitterItemCountByAds
    env.extern_GetEmitterUnlockPrice = hooks.GetEmitterUnlockPrice
    env.extern_IsNeedShowBubbleOnMerge = hooks.IsNeedShowBubbleOnMerge
    env.extern_GetRemoveBubblePrice = hooks.GetRemoveBubblePrice
    env.extern_GetAdsBubbleItem = hooks.GetAdsBubbleItem
    env.extern_CanOpenBubbleByAds = hooks.CanOpenBubbleByAds
    env.extern_OpenBubbleByAds = hooks.OpenBubbleByAds
    env.extern_AdsBubbleRemoved = hooks.AdsBubbleRemoved
    env.extern_OnDragBeginCell = hooks.OnDragBeginCell
    env.extern_OnMergeItems = hooks.OnMergeItems
    env.extern_OnMergeAnimCompleted = hooks.OnMergeAnimCompleted
    env.extern_OnEmitterClick = hooks.OnEmitterClick
    env.extern_OnCellDoubleClick = hooks.OnCellDoubleClick
    env.extern_OnSellItem = hooks.OnSellItem
    env.extern_OnTaskCompleteByClick = hooks.OnTaskCompleteByClick
    env.extern_CheckTutorial = hooks.CheckTutorial
    env.extern_TryShowTutorial = hooks.TryShowTutorial
end

return board
