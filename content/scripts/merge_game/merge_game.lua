-- The script of the main game's scene, which it sees as `this`. The board logs an error for each hook that is missing,
-- so those with nothing to do are here too.
local Constants = import("Game.Constants")
local Random = import("Platform.Random")

local board_script = dofile("/merge_game/_board_script.lua")
local chain_info, play_effect = board_script.chain_info, board_script.play_effect

local balance = dofile("balance.lua")
local chains = dofile("chains.lua")
local conversations = require("conversations")
local events = require("events")
local lessons = dofile("tutorial.lua")
local levels = dofile("levels.lua")

local chain_named = {}
for _, chain in ipairs(chains) do
    chain_named[chain.name] = chain
end

-- Settings and levels

function extern_FetchSettitngs(settings)
    settings.BoardSize = { 7, 9 }
    settings.BoardItemMoveTime = 0.14
    settings.BoardItemDropTime = 0.36
    settings.BoardItemMergeMoveTime = 0.07
    settings.BoardItemMergeTime = 0.14
    settings.BubbleLifeTime = balance.bubble_seconds
    settings.BubbleTimeoutItem = chains.bubble_timeout_item
    settings.InventoryStartCapacity = balance.inventory_slots
    settings.LevelsCount = #levels
    for _, chain in ipairs(chains) do
        settings.ChainsInfo:Add(chain.name, chain_info(chain))
    end
end

function extern_GetLevel(level)
    return levels[level]
end

function extern_OnLevelInit(_level) end

-- Both variants of the balance have the same values.
function extern_OnBalanceChanged() end

function extern_OnClickBack()
    this.ScenesManager:SwitchScene(Constants.MainScreenSceneName)
end

-- Items

function extern_GetItemSellPrice(chain, level)
    return balance.sell_price(chain_named[chain], level)
end

function extern_GetCurrencyValue(chain, level)
    return chain_named[chain].values[level]
end

function extern_GetContainer(chain, level)
    return chain_named[chain].contents[level]
end

function extern_IsContainerWithLockedItems(chain)
    return chain_named[chain].locked == true
end

function extern_GetInventorySlotPrice(slots)
    return balance.slot_price(slots)
end

-- Emitters

function extern_GetMaxEmittersCount()
    return 4
end

function extern_GetDropPrice(_level, _emitter, _drop)
    return balance.drop_energy
end

function extern_GetEmitterUnlockPrice(_level, _emitter, seconds_left)
    return balance.unlock_price(seconds_left)
end

-- Bubbles

function extern_IsNeedShowBubbleOnMerge(level, item, count, _is_new)
    return Random.Value < balance.bubble_chance(level, chain_named[item.Type], item.Level, count)
end

function extern_GetRemoveBubblePrice(_level, _chain, item_level)
    return balance.bubble_price(item_level)
end

-- Rewarded videos. The board offers them only when the game has an ad manager.

function extern_GetEmitterAdsItems(_emitter)
    return balance.emitter_video_items()
end

function extern_GetAdsBubbleItem()
    return balance.video_bubble_item(this.Level, function()
        return Random.Value
    end)
end

function extern_CanOpenBubbleByAds(price)
    return balance.bubble_opens_by_video(price)
end

function extern_EmitterAdsShown() end
function extern_AdsBubbleRemoved() end
function extern_OpenBubbleByAds() end

-- What the player does

function extern_OnDragBeginCell(_cell) end

function extern_OnMergeItems(_dragged, cell)
    play_effect("merge_burst", cell)
    events.post_merge_points(cell.BoardItem.Level)
    lessons.on_move("merge")
end

function extern_OnMergeAnimCompleted(_cell) end

function extern_OnEmitterClick(_item)
    lessons.on_move("emitter")
end

function extern_OnStackClick(_key) end
function extern_OnCellDoubleClick(_cell) end

function extern_OnSellItem(cell)
    play_effect("puff", cell)
    lessons.on_move("sell_pick", "sell")
end

--- What an order earns toward the golden pass while it runs.
local KEYS_PER_ORDER = 2

function extern_OnTaskCompleteByClick(task)
    play_effect("merge_burst", task.BoardItem)
    -- In the commit that serves the order, so that the order is never found served without its keys.
    events.add_keys(KEYS_PER_ORDER)
    -- The conversation of the level's end is readied while the last order is handed over.
    if this.TaskBoard:IsTasksCompleted() then
        conversations.prepare_after_level(this.Level, this)
    end
end

-- The level cannot end until `continue` has been called.
function extern_OnLevelTaskCompleted(level, _completed_tasks, item, continue)
    lessons.on_move("hand_over")
    if not this.TaskBoard:IsTasksCompleted() then
        continue()
        return
    end
    local name = this.Locale:GetString(this.Settings.ChainsInfo:TryGetInfo(item.Type):GetItemLocaleKey(item.Level))
    conversations.after_level(level, this.Settings.BaseResm:GetItemIconResKey(item.Key), name, continue)
end

-- Tutorials

extern_CheckTutorial = lessons.on_board_changed
extern_TryShowTutorial = lessons.update
extern_AimTutorialHand = lessons.aim
