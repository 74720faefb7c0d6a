-- The walk's flows of the shop's packs that the game pays for itself: the day's counts, packs bought for diamonds or
-- a video, and the item shop's stock bought, drawn again for diamonds and drawn anew at its time of the day.
local DataAccess = import("OrvelEngine.DataAccess")
local ProductGroupType = import("Game.Bank.ProductGroups.ProductGroupType")
local Random = import("Platform.Random")
local chests = require("chests")
local game = require("game")
local merge_events = require("merge_events")
local saves = require("saves")
local wallet = require("wallet")
local kit = require("walk_flows.kit")

local name, file, DAY, watch_advert, bank = kit.name, kit.file, kit.DAY, kit.watch_advert, kit.bank
local start_with_bank, claim_to_main_if_open = kit.start_with_bank, kit.claim_to_main_if_open
local expect_before_or_after, signal_after = kit.expect_before_or_after, kit.signal_after
local values_state, start_checked_with_bank, numbers_in = kit.values_state, kit.start_checked_with_bank, kit.numbers_in

local flows = {}

--- The check of a flow of the shop: at the next start the save holds `state()` as before the flow's `act` or as after
--- it, which the line printed names with `unpaid` or `paid`.
local function shop_check(state, act, unpaid, paid)
    return function(before)
        start_checked_with_bank()
        local now = expect_before_or_after(state(), before, act)
        print(("%s: %s"):format(name, now == before and unpaid or paid))
    end
end

--- The play of a flow of the shop that buys with one tap on `button` in the shop's `group`, which closes the shop: the
--- save's `state()` must then differ from the prepared one, and is signalled as the state after the flow.
local function shop_tap_play(group, button, state, what)
    return function(before)
        start_with_bank()
        assert(bank():OpenShop(group, false, nil))
        find(button)
        wait(1.5)
        count_writes()
        tap(button)
        wait_until(function() return not try_find("WinBank") end, 10, "the shop to close after " .. what)
        wait(1)
        signal_after(state, before, what .. " was not bought")
    end
end

--- The shop's daily counts reset at the first start of a new day: the counts and the mark that the day was served are
--- one commit in the save, so after any end the next start finds them reset for the day, and a pack bought after
--- that stays bought at the start after.
local DAILY_PACK, DAILY_PACKS = "daily_gold", 2

local function daily_left()
    return bank():TryGetAmount(DAILY_PACK)
end

flows.daily_reset = {
    prepare = function()
        start_with_bank()
        assert(bank():ModifyAmount(DAILY_PACK, -1), "no daily count")
        wait(1)
        assert(daily_left() == DAILY_PACKS - 1, "the pack was not counted")
        return ""
    end,
    play = function()
        skip_time(DAY)
        count_writes()
        start_with_bank()
        wait(2)
        assert(daily_left() == DAILY_PACKS, "the new day did not reset the count")
    end,
    check = function()
        start_checked_with_bank()
        assert(daily_left() == DAILY_PACKS, ("%s daily packs left on the new day"):format(daily_left()))
        assert(bank():ModifyAmount(DAILY_PACK, -1))
        wait(1)
        soft_restart()
        start_with_bank()
        wait(2)
        assert(daily_left() == DAILY_PACKS - 1, "the day was served twice")
        print(name .. ": the day's counts reset once")
    end,
}

--- The shop's energy pack paid by a video: the energy and the day's count of the pack are one commit, so the save
--- holds both as before the video or both as after it.
local VIDEO_PACK = "WinBank/Scroll/Content/EnergyPanel/Packs/Pack3"

local function video_pack_state()
    return values_state("('energy', 'bank_manager')")
end

flows.video_pack = {
    prepare = function()
        start_with_bank()
        return video_pack_state()
    end,
    play = function(before)
        start_with_bank()
        tap("Hud/EnergyCounter/Plus")
        find(VIDEO_PACK .. "/Watch")
        wait(1.5)
        count_writes()
        tap(VIDEO_PACK .. "/Watch")
        watch_advert()
        wait_until(function() return not try_find("TestAdvertCanvas/Card") end, 5, "the advert to close")
        wait(2)
        signal_after(video_pack_state, before, "the video paid nothing")
    end,
    check = shop_check(video_pack_state, "video", "not paid, and not counted", "paid once, and counted"),
}

--- The day's deal of gold, bought for diamonds: the price, the gold and the day's count of the deal are one commit,
--- so the save holds all three as before the tap or all three as after it.
local DAILY_DEAL = "WinBank/Scroll/Content/DealsPanel/Packs/Pack1/Buy"

local function daily_deal_state()
    return values_state("('gold', 'diamonds', 'bank_manager')")
end

flows.daily_deal = {
    prepare = function()
        start_with_bank()
        wallet.set("Diamonds", 100)
        wait(1)
        return daily_deal_state()
    end,
    play = shop_tap_play(ProductGroupType.DailyDeals, DAILY_DEAL, daily_deal_state, "the deal"),
    check = shop_check(daily_deal_state, "tap", "not bought, and not counted", "paid once, and counted"),
}

--- The shop's smaller pack of event energy, bought for diamonds while merge event 1 runs: the price, the event energy
--- and the pack's count, which the join filled, are one commit, so the save holds all three as before the tap or all
--- three as after it.
local EVENT_ENERGY_PACK = "WinBank/Scroll/Content/EventEnergyPanel/Packs/Pack1/Buy"

local function event_energy_pack_state()
    return values_state("('event_energy', 'diamonds', 'bank_manager')")
end

flows.event_energy_pack = {
    prepare = function()
        start_with_bank()
        game.service("Game.IPlayerGame").Level = 3
        merge_events.join(merge_events.poll())
        game.wait_for_scene("event_merge1_ms")
        wallet.set("Diamonds", 100)
        wait(1)
        assert(bank():TryGetAmount("event_energy_small") == 5, "the join did not fill the pack's count")
        return event_energy_pack_state()
    end,
    play = shop_tap_play(ProductGroupType.EventEnergy, EVENT_ENERGY_PACK, event_energy_pack_state, "the pack"),
    check = shop_check(event_energy_pack_state, "tap", "not bought, and not counted", "paid once, and counted"),
}

--- The shop's smallest chest, bought for diamonds: the price, the chest and the pack's count are one commit, and the
--- chest opens as it is bought, so the next start finds the diamonds kept with no chest and no cards, or spent with
--- the chest's two cards given or the chest still waiting to give them.
local CHEST_PACK, CHEST_PRICE, CHEST_CARDS = "WinBank/Scroll/Content/ChestsPanel/Packs/Pack1/Buy", 30, 2

local function chest_pack_state()
    local cards = saves.query("SELECT COALESCE(SUM(JSON_EXTRACT(data, '$._quantity')), 0) FROM collection_items")
    return { diamonds = wallet.get("Diamonds"), cards = tonumber(cards), waiting = #chests.manager().Queued }
end

flows.chest_pack = {
    prepare = function()
        start_with_bank()
        wallet.set("Diamonds", 100)
        wait(1)
        local state = chest_pack_state()
        assert(state.waiting == 0, "a chest waits before the flow")
        return ("%d %d"):format(state.diamonds, state.cards)
    end,
    play = function()
        start_with_bank()
        assert(bank():OpenShop(ProductGroupType.LootBoxes, false, nil))
        find(CHEST_PACK)
        wait(1.5)
        count_writes()
        tap(CHEST_PACK)
        chests.wait_for("the chest", 20)
        chests.claim_to_main()
        wait(1)
    end,
    check = function(before)
        local diamonds, cards = numbers_in(before)
        start_checked_with_bank()
        claim_to_main_if_open()
        local now = chest_pack_state()
        local described = ("diamonds=%d cards=%d waiting=%d"):format(now.diamonds, now.cards, now.waiting)
        assert(now.waiting == 0, "the chest still waits: " .. described)
        if now.diamonds == diamonds then
            assert(now.cards == cards, "not bought, yet cards were given: " .. described)
            print(name .. ": not bought, and nothing given")
        else
            assert(now.diamonds == diamonds - CHEST_PRICE and now.cards == cards + CHEST_CARDS,
                "the chest is not paid once: " .. described)
            print(name .. ": bought once, and its cards given once")
        end
    end,
}

--- An item of the item shop bought for a game currency: the price, the item on the board's stack and the stock left
--- are one commit, so the save holds all three as before the tap or all three as after it.
local function item_shop_state()
    return values_state("('gold', 'diamonds', 'mg_shop_items')", [[SELECT 'stack.' || tag || '=' || value AS line
        FROM merge_game_items JOIN merge_game_items_keys USING (key_id) WHERE type = 5]])
end

flows.item_shop_buy = {
    prepare = function()
        start_with_bank()
        wallet.player().Level = 4
        wallet.set("Gold", 1000)
        wallet.set("Diamonds", 100)
        wait(1)
        return item_shop_state()
    end,
    play = function(before)
        start_with_bank()
        assert(bank():OpenShop(ProductGroupType.MergeGameItemsShop, false, nil))
        find("WinBank/Scroll/Content/ItemShopPanel/Packs/Pack1/Buy")
        wait(1.5)
        count_writes()
        tap("WinBank/Scroll/Content/ItemShopPanel/Packs/Pack1/Buy")
        wait(1)
        signal_after(item_shop_state, before, "the item was not bought")
    end,
    check = shop_check(item_shop_state, "tap", "not bought, and not paid", "paid once, and on the stack"),
}

--- The item shop's stock drawn again for diamonds: the price and the new stock are one commit, so the next start finds
--- the diamonds and the stock both as before the tap or the diamonds spent once with a stock drawn anew.
local REFRESH, REFRESH_PRICE = "WinBank/Scroll/Content/ItemShopPanel/Refresh/Button", 10

local function stock_state()
    local stock = saves.query("SELECT COALESCE((SELECT value FROM g_values WHERE name = 'mg_shop_items'), '')")
    return wallet.get("Diamonds"), stock
end

flows.item_shop_refresh = {
    prepare = function()
        start_with_bank()
        wallet.player().Level = 4
        wallet.set("Diamonds", 100)
        wait(1)
        -- The stock is drawn as the shop first opens at its level.
        assert(bank():OpenShop(ProductGroupType.MergeGameItemsShop, false, nil))
        find(REFRESH)
        wait(1.5)
        local diamonds, stock = stock_state()
        assert(stock ~= "", "no stock before the flow")
        saves.signal(file .. ".stock", stock)
        return tostring(diamonds)
    end,
    play = function(diamonds)
        start_with_bank()
        assert(bank():OpenShop(ProductGroupType.MergeGameItemsShop, false, nil))
        find(REFRESH)
        wait(1.5)
        -- Each run starts from the same seed, which would draw the same stock as the preparation did.
        for _ = 1, 5 do
            Random.Range(0, 100)
        end
        count_writes()
        tap(REFRESH)
        wait(1)
        local now, stock = stock_state()
        assert(now == tonumber(diamonds) - REFRESH_PRICE, "the refresh was not paid")
        assert(stock ~= saves.read(file .. ".stock"), "the refresh drew the stock that was")
    end,
    check = function(diamonds)
        diamonds = tonumber(diamonds)
        local stock = saves.read(file .. ".stock")
        start_checked_with_bank()
        local now, now_stock = stock_state()
        if now == diamonds then
            assert(now_stock == stock, "not paid, yet the stock was drawn anew")
            print(name .. ": not paid, and the stock kept")
        else
            assert(now == diamonds - REFRESH_PRICE, ("%d diamonds after %d"):format(now, diamonds))
            assert(now_stock ~= stock, "paid, yet the stock is as it was")
            print(name .. ": paid once, and the stock drawn anew")
        end
    end,
}

--- The item shop's stock drawn anew at its time of the day while the game runs: whatever the end, by that time the
--- next start holds a new stock, with the timer running to the next time of the day, six hours on.
local function shop_timer()
    return game.service("OrvelEngine.ITimersScheduler"):GetTimer("merge_game_shop_timer")
end

local function item_stock()
    return saves.query("SELECT COALESCE((SELECT value FROM g_values WHERE name = 'mg_shop_items'), '')")
end

flows.item_shop_timed = {
    prepare = function()
        start_with_bank()
        wallet.player().Level = 4
        wait(1)
        assert(shop_timer().IsActive, "the shop opened without its timer")
        -- A stock of one offer, which no drawing of six makes again.
        DataAccess.Instance:GlobalValueSet("mg_shop_items", '{"c":[{"t":"fl","l":1,"p":25,"ct":3,"q":3}]}')
        wait(1)
        return item_stock()
    end,
    play = function(before)
        start_with_bank()
        skip_time(shop_timer():GetTimeRemains().TotalSeconds - 1)
        count_writes()
        wait_until(function() return item_stock() ~= before end, 10, "the stock drawn at its time")
        wait(1)
    end,
    check = function(before)
        start_checked_with_bank()
        wait(3)
        local timer, now = shop_timer(), item_stock()
        assert(now ~= "" and now ~= before, "the stock was not drawn anew at its time")
        local left = timer.IsActive and timer:GetTimeRemains().TotalSeconds or 0
        assert(left > 6 * 3600 - 60 and left <= 6 * 3600, ("the next refresh is %.0f s away"):format(left))
        print(name .. ": drawn anew at its time, and the next one timed")
    end,
}

return flows
