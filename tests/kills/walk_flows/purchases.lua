-- The walk's flows of purchases at the test store: packs of diamonds and the special offer, bought, left pending,
-- settled late, restored by a later start or checked by the services, and the offer that runs out unbought.
local Settings = import("Platform.Settings")
local game = require("game")
local home = require("home")
local offers = require("offers")
local saves = require("saves")
local wallet = require("wallet")
local kit = require("walk_flows.kit")

local name, file, DAY, bank, start_with_bank = kit.name, kit.file, kit.DAY, kit.bank, kit.start_with_bank
local start_checked, start_checked_with_bank = kit.start_checked, kit.start_checked_with_bank
local wait_for_change = kit.wait_for_change

local flows = {}

--- The balance of a currency when the bank first reports ready after a start, and three seconds later.
local function balance_at_ready(currency)
    local at_ready
    local stop = after_each_frame(function()
        local shop = bank()
        if at_ready == nil and shop and shop.Initialized then
            at_ready = wallet.get(currency)
        end
    end)
    start_checked()
    wait_until(function() return at_ready end, 20, "the bank to report ready")
    stop()
    game.wait_for_scene("main_screen")
    wait(3)
    return at_ready, wallet.get(currency)
end

--- A purchase at the test store that pays `amount` of `currency`: paid once by the time the bank is ready if the
--- store took the money, and not at all if it did not.
--- A purchase still pending at the store pays once the store completes it, which may be after the bank is ready.
local function expect_purchase_paid(currency, amount, before, charged, pending)
    local at_ready, later = balance_at_ready(currency)
    local expected = before + (charged and amount or 0)
    if pending then
        -- The store may complete it only after the bank is ready.
        for _ = 1, 15 do
            if wallet.get(currency) == expected then
                break
            end
            wait(1)
        end
        wait(3)
        at_ready, later = expected, wallet.get(currency)
    end
    assert(at_ready == expected, ("%s at ready is %d, not %d (%s)"):format(currency, at_ready, expected,
        charged and "charged" or "not charged"))
    assert(later == expected, ("%s later is %d, not %d: paid twice"):format(currency, later, expected))
    print(("%s: %d %s, paid %s"):format(name, later, currency, charged and "once" or "nothing, as nothing was charged"))
end

--- The preparation of a purchase of diamonds: the diamonds held once the store is ready.
local function diamonds_held()
    start_with_bank()
    return tostring(wallet.get("Diamonds"))
end

local function purchase_flow(answer)
    return {
        prepare = diamonds_held,
        play = function()
            start_with_bank()
            Settings.SetString("TestStoreAnswer", answer)
            Settings.SetFloat("TestStorePendingSeconds", 2)
            local before = wallet.get("Diamonds")
            count_writes()
            assert(bank():Purchase("diamonds_1"))
            wait_for_change(function() return wallet.get("Diamonds") end, before, "the reward")
        end,
        check = function(before, charged)
            expect_purchase_paid("Diamonds", 80, tonumber(before), charged, answer == "Pending")
        end,
    }
end

--- Bought at the store's sheet, answered at once.
flows.purchase = purchase_flow("Buy")
--- Pending at the store, which completes it two seconds later.
flows.pending = purchase_flow("Pending")

--- Written down by the store before the game heard of it, and so restored by the next start.
--- Buys `sku` at a store that writes the purchase down at once and would tell the game in the next frame, which never
--- comes: the diamonds held before are signalled, and the game hangs until it is ended.
local function buy_unheard(sku)
    local before = wallet.get("Diamonds")
    Settings.SetString("TestStoreAnswer", "Buy")
    assert(bank():Purchase(sku))
    saves.signal(file, tostring(before))
    while true do
    end
end

--- The start after it, which restores what the store holds.
local function restore_purchases()
    count_writes()
    start_with_bank()
    bank():RestorePurchases()
    wait(3)
end

flows.restored = {
    prepare = function()
        start_with_bank()
        buy_unheard("diamonds_1")
    end,
    play = restore_purchases,
    check = function(before)
        expect_purchase_paid("Diamonds", 80, tonumber(before), true)
    end,
}

--- How long after its purchase a late payment settles: past the week after which records are pruned.
local SETTLED_LATE = 8 * DAY

--- The single pack of the special offer, bought through its window.
local function offer_flow(answer)
    return {
        prepare = diamonds_held,
        play = function()
            start_with_bank()
            offers.open_first_window()
            Settings.SetString("TestStoreAnswer", answer)
            -- Settled after the offer's own time is over, and after its record would be pruned.
            Settings.SetFloat("TestStorePendingSeconds", SETTLED_LATE)
            local before = wallet.get("Diamonds")
            count_writes()
            tap("WinOffer1/Ok")
            if answer == "Pending" then
                wait(1)
                skip_time(SETTLED_LATE + 60)
            end
            wait_for_change(function() return wallet.get("Diamonds") end, before, "the offer's reward")
        end,
        check = function(before, charged)
            if answer == "Pending" then
                skip_time(SETTLED_LATE + 60)
            end
            expect_purchase_paid("Diamonds", 500, tonumber(before), charged, answer == "Pending")
        end,
    }
end

flows.offer = offer_flow("Buy")
flows.best_deal_late = offer_flow("Pending")

--- The special offer whose countdown runs out while the game is closed: the next start ends it, and it does not come
--- back at any start after that.
local function offer_state()
    return saves.query([[
        SELECT (SELECT COUNT(*) FROM offers WHERE "end" IS NULL) || ' ' ||
            COALESCE((SELECT value FROM g_values WHERE name = 'cur_offer_data'), '') AS state]])
end

flows.offer_ran_out = {
    prepare = function()
        start_with_bank()
        local handler = offers.handler()
        handler.Active = true
        game.service("Game.IPlayerGame").Level = 4
        home.start_pass()
        wait_until(function() return handler.CurrentOffer end, 10, "the offer")
        if not handler.CurrentOffer.Active then
            handler.CurrentOffer:Start()
        end
        wait(1)
        return ""
    end,
    play = function()
        -- The offers script's offers run for two hours.
        skip_time(2 * 3600 + 60)
        count_writes()
        start_with_bank()
        wait(2)
    end,
    check = function()
        start_checked_with_bank()
        assert(not offers.handler().CurrentOffer, "the offer that ran out is back")
        soft_restart()
        start_with_bank()
        wait(2)
        assert(not offers.handler().CurrentOffer, "the offer is back")
        assert(offer_state() == "0 ", "the save still holds the offer: " .. offer_state())
        print(name .. ": the offer ended once, unpaid")
    end,
}

--- A pack of diamonds bought in the shop's window at the store's sheet pays what the pack shows: once, whatever the
--- end, when the store took the money, and nothing when it did not.
local SHOP_PACK = "WinBank/Scroll/Content/DiamondsPanel/Packs/Pack1"

local function open_diamonds()
    tap("Hud/DiamondsCounter/Plus")
    find(SHOP_PACK .. "/Buy")
    wait(1.5)
    return tonumber((find(SHOP_PACK .. "/Amount"):GetComponent("Text").text:gsub("%D", "")))
end

flows.shop_pack = {
    prepare = function()
        start_with_bank()
        return ("%d %d"):format(wallet.get("Diamonds"), open_diamonds())
    end,
    play = function(before)
        local diamonds, shown = before:match("(%d+) (%d+)")
        start_with_bank()
        assert(open_diamonds() == tonumber(shown), "the pack shows another amount")
        count_writes()
        tap(SHOP_PACK .. "/Buy")
        tap(find("TestStoreSheet/Buy"))
        wait_until(function() return not try_find("WinBank") end, 10, "the shop to close after the purchase")
        wait(2)
        wallet.expect("Diamonds", tonumber(diamonds) + tonumber(shown))
    end,
    check = function(before, charged)
        local diamonds, shown = before:match("(%d+) (%d+)")
        expect_purchase_paid("Diamonds", tonumber(shown), tonumber(diamonds), charged)
    end,
}

--- The single pack of the special offer, which the store wrote down as bought before the game heard of it: the start
--- that restores the purchase pays it once and ends the offer as bought, so that no start after it sells it again.
local function bought_offers()
    return saves.query([[SELECT COUNT(*) || ' ' || COUNT("end") || ' ' || COALESCE(SUM(paid), 0) AS state
        FROM offers WHERE start IS NOT NULL]])
end

flows.offer_restored = {
    prepare = function()
        start_with_bank()
        offers.open_first_window()
        buy_unheard("best_deal_1")
    end,
    play = restore_purchases,
    check = function(before)
        expect_purchase_paid("Diamonds", 500, tonumber(before), true)
        local offer = offers.handler().CurrentOffer
        assert(not offer or offer.New, "the bought offer is still on sale")
        assert(bought_offers() == "1 1 1", "the save holds the offer unbought: " .. bought_offers())
        soft_restart()
        start_with_bank()
        wait(2)
        offer = offers.handler().CurrentOffer
        assert(not offer or offer.New, "the bought offer is on sale again")
        print(name .. ": paid once, and the offer ended as bought")
    end,
}

--- A pack of diamonds bought with the services checking its receipt: what the store took paid once, and its purchase
--- recorded once with its lifetime value, by the game and by the services, whichever end cut the purchase, the
--- receipt's check or the verdict's record; nothing paid or recorded when the store took nothing.
local function recorded_state()
    local query = io.popen(([[sqlite3 -cmd '.timeout 5000' '%s' "SELECT COUNT(*) FROM purchases"]]):format(
        services_store() .. "/services.db"))
    local held = tonumber(query:read("a"))
    query:close()
    local shop = bank()
    return ("%d diamonds, %d purchases recorded worth %d, %d held by the services"):format(wallet.get("Diamonds"),
        shop.PurchasesCount, shop.Ltv, held)
end

flows.purchase_recorded = {
    prepare = function()
        -- The services' answers come in real time, which the stepped frames would outrun.
        real_time()
        start_with_bank()
        wait(2)
        return recorded_state()
    end,
    play = function()
        real_time()
        start_with_bank()
        wait(2)
        Settings.SetString("TestStoreAnswer", "Buy")
        local recorded = bank().PurchasesCount
        count_writes()
        assert(bank():Purchase("diamonds_1"))
        wait_until(function() return bank().PurchasesCount ~= recorded end, 20, "the purchase recorded")
        wait(1)
        saves.signal(file .. ".after", recorded_state())
    end,
    check = function(before, charged)
        real_time()
        start_checked_with_bank()
        -- A receipt whose check the end cut is sent again once the store is ready.
        local wanted = charged and saves.read(file .. ".after") or before
        local now
        for _ = 1, 40 do
            now = recorded_state()
            if now == wanted then
                break
            end
            wait(0.5)
        end
        wait(2)
        now = recorded_state()
        assert(now == wanted, ("%s: %s, not %s"):format(charged and "charged" or "not charged", now, wanted))
        print(("%s: %s"):format(name, charged and "paid and recorded once" or "nothing charged, paid or recorded"))
    end,
}

return flows
