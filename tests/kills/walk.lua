-- The flows of tests/kills/walk, each played in three roles on one data folder:
--
--   prepare FLOW SIGNAL   starts a new game, brings it to the moment before the flow, writes what the save holds to
--                         SIGNAL and ends
--   play FLOW SIGNAL      starts on a copy of the prepared folder, counts the writes from the flow's first step on and
--                         plays it to its end, unless the count ends the process first
--   check FLOW SIGNAL CHARGED
--                         starts on the folder that the end left, lets the game finish what it can, and expects the
--                         save sound and what the flow pays paid once, or not at all where the flow had not begun to
--                         pay; CHARGED is "charged" when the test store had written the purchase down before the end
--
-- Each flow is a table of those three roles. `check` gets the signalled text and whether the store was charged.
package.path = package.path .. ";" .. package.path:match("^[^?]*") .. "../play/lib/?.lua"

local Clock = import("Platform.Clock")
local Deeplink = import("Game.Marketing.Deeplink")
local EventState = import("OrvelEngine.GameEvents.EventState")
local ProductGroupType = import("Game.Bank.ProductGroups.ProductGroupType")
local Settings = import("Platform.Settings")
local chests = require("chests")
local game = require("game")
local home = require("home")
local offers = require("offers")
local saves = require("saves")
local wallet = require("wallet")

local role, name, file = args[1], args[2], args[3]
local DAY = 24 * 3600

local function bank()
    return game.service("Game.Bank.IBankManager")
end

local function start_on_main()
    game.start()
    game.wait_for_scene("main_screen")
end

local function start_with_bank()
    start_on_main()
    wait_until(function() return bank().Initialized end, 20, "the store")
end

local function pass()
    return game.event("event_golden_pass")
end

--- Starts the game with a check of the whole database before anything else is asked of it.
local function start_checked()
    game.start()
    saves.expect_intact("")
end

--- Fails unless the save holds `now`, what it held `before` the flow's `act` or what the flow recorded after it.
local function expect_before_or_after(now, before, act)
    local after = saves.read(file .. ".after")
    if now ~= before and now ~= after then
        error(("the save holds\n  %s\nneither what it held before the %s\n  %s\nnor after it\n  %s"):format(now, act,
            before, after))
    end
end

--- Starts the game checked, then waits for the store and lets the start settle.
local function start_checked_with_bank()
    start_checked()
    wait_until(function() return bank().Initialized end, 20, "the store")
    wait(2)
end

--- The check of a flow of the shop: at the next start the save holds `state()` as before the flow's `act` or as after
--- it, which the line printed names with `unpaid` or `paid`.
local function shop_check(state, act, unpaid, paid)
    return function(before)
        start_checked_with_bank()
        local now = state()
        expect_before_or_after(now, before, act)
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
        local after = state()
        assert(after ~= before, what .. " was not bought")
        saves.signal(file .. ".after", after)
    end
end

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

local function wait_for_change(read, before, what)
    wait_until(function() return read() ~= before end, 20, what)
    wait(2)
end

local flows = {}

local function purchase_flow(answer)
    return {
        prepare = function()
            start_with_bank()
            return tostring(wallet.get("Diamonds"))
        end,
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
        prepare = function()
            start_with_bank()
            return tostring(wallet.get("Diamonds"))
        end,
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

--- The golden pass, started with its first item reached, and bought.
local FIRST_GOLD, FIRST_DIAMONDS = 50, 10

local function balances()
    return ("%d %d"):format(wallet.get("Gold"), wallet.get("Diamonds"))
end

local function claimed(paid)
    return pass().ItemsState[paid and 2 or 1][1] == 1
end

flows.pass_claims = {
    prepare = function()
        start_on_main()
        game.service("Game.IPlayerGame").Level = 4
        home.start_pass()
        pass():AddKeys(5)
        pass():Purchase()
        return balances()
    end,
    play = function()
        start_on_main()
        count_writes()
        assert(pass():ClaimItem(0, false))
        assert(pass():ClaimItem(0, true))
        wait(1)
    end,
    check = function(before)
        local gold, diamonds = before:match("(%d+) (%d+)")
        start_checked()
        game.wait_for_scene("main_screen")
        wait(1)
        local free, paid = claimed(false), claimed(true)
        wallet.expect("Gold", tonumber(gold) + (free and FIRST_GOLD or 0))
        wallet.expect("Diamonds", tonumber(diamonds) + (paid and FIRST_DIAMONDS or 0))
        print(("%s: free reward %s, golden %s, each paid with its mark"):format(name, free and "claimed" or "not",
            paid and "claimed" or "not"))
    end,
}

--- The golden pass bought at the store in the last seconds of its run, which ends before the store settles it.
flows.pass_at_end = {
    prepare = function()
        start_with_bank()
        game.service("Game.IPlayerGame").Level = 4
        home.start_pass()
        pass():AddKeys(23)
        return balances()
    end,
    play = function()
        start_with_bank()
        while game.window() do
            key("back")
            wait(0.5)
        end
        skip_time(7 * DAY - 30)
        wait(1)
        Settings.SetString("TestStoreAnswer", "Pending")
        Settings.SetFloat("TestStorePendingSeconds", 60)
        count_writes()
        -- As the track's button buys it.
        assert(bank():Purchase(pass().Sku))
        wait(1)
        skip_time(120)
        wait_until(function() return pass().State == EventState.Inactive end, 10, "the pass to end")
        wait(3)
    end,
    check = function(before, charged)
        local _, diamonds = before:match("(%d+) (%d+)")
        start_checked()
        game.wait_for_scene("main_screen")
        skip_time(120)
        wait_until(function() return pass().State == EventState.Inactive end, 10, "the pass to end")
        wait(3)
        -- Bought, the golden track's reached rewards come at the end, its first item's diamonds among them; not bought,
        -- none of them.
        wallet.expect("Diamonds", tonumber(diamonds) + (charged and FIRST_DIAMONDS or 0))
        print(("%s: the golden track paid %s"):format(name, charged and "once" or "nothing, as nothing was charged"))
    end,
}

--- The golden pass bought while it runs and left pending at the store, which completes it while the game is closed
--- for `closed` seconds: the next start meets it as the store connects, and pays it. A run still going marks itself
--- paid, with its golden rewards left to claim; one that ended meanwhile pays the golden rewards of its reach at once.
local function pass_settled_flow(closed)
    local ended = closed >= 7 * DAY
    local function paid()
        local settled = pass()
        return settled and settled.Paid
    end
    return {
        prepare = function()
            start_with_bank()
            game.service("Game.IPlayerGame").Level = 4
            home.start_pass()
            pass():AddKeys(5)
            Settings.SetString("TestStoreAnswer", "Pending")
            Settings.SetFloat("TestStorePendingSeconds", 60)
            assert(bank():Purchase(pass().Sku))
            wait(2)
            assert(not pass().Paid, "paid while pending")
            return balances()
        end,
        play = function()
            skip_time(closed)
            count_writes()
            start_with_bank()
            wait_until(paid, 10, "the pass to be paid")
            wait(2)
        end,
        check = function(before)
            local _, diamonds = before:match("(%d+) (%d+)")
            start_checked()
            game.wait_for_scene("main_screen")
            wait_until(paid, 10, "the pass to be paid")
            wait(3)
            assert((pass().State == EventState.Started) ~= ended, "the pass's run is not as it should be")
            wallet.expect("Diamonds", tonumber(diamonds) + (ended and FIRST_DIAMONDS or 0))
            assert(log_count("found nothing to pay") == 0, "the purchase was kept back")
            print(("%s: the pass settled at the start is paid once"):format(name))
        end,
    }
end

flows.pass_at_start = pass_settled_flow(120)
flows.pass_after_end = pass_settled_flow(7 * DAY + 120)

--- A chest whose cards complete a collection, opened and claimed: its gold, then the collection's reward.
flows.chest_claims = {
    prepare = function()
        start_on_main()
        wallet.set("Gold", 0)
        return ("%d"):format(wallet.get("Stars"))
    end,
    play = function()
        start_on_main()
        count_writes()
        chests.open_with("Cards6", { gold = 7 }, chests.cards_of("col_garden"))
        wait(1)
        chests.claim_all()
        wait(1)
    end,
    check = function(stars)
        start_checked()
        wait(2)
        if game.scene() == chests.SCENE or try_find("WinCollectionCompleted") then
            chests.claim_all()
            wait(1)
        end
        local opened = 0
        local cards = chests.collections():GetCollection("col_garden").Items
        for _, card in ipairs(cards) do
            assert(card.DupsQuantity == 0, card.Name .. " was given twice")
            opened = opened + (card.Opened and 1 or 0)
        end
        -- The chest is the flow's own: one killed before its first write was never there.
        if opened == 0 then
            wallet.expect("Gold", 0)
            wallet.expect("Stars", tonumber(stars))
            print(name .. ": the chest was never saved, and nothing was paid")
        else
            assert(opened == #cards, ("%d of %d cards found"):format(opened, #cards))
            wallet.expect("Gold", 107)
            wallet.expect("Stars", tonumber(stars) + 8)
            print(name .. ": the chest and its collection paid once")
        end
    end,
}

--- A spin of the fortune wheel: what pays for it, the prize and what the spin counts (the token's timer, the next
--- diamond spin's price, the day's video spins) are one commit, so the save holds the wheel as it was before the spin
--- or as it is after it, never the price paid and the prize not won.
local function wheel_state()
    return saves.query([[
        SELECT COALESCE(GROUP_CONCAT(line, ' '), '') AS state FROM (
            SELECT name || '=' || value AS line FROM g_values
                WHERE name IN ('spins', 'gold', 'diamonds', 'energy', 'lootboxes_data', 'fortune_wheel_data')
            UNION ALL SELECT 'cards=' || COUNT(*) FROM collection_items
            ORDER BY line)]])
end

--- The first diamond spin's price, and what a spin on the test advert keeps the player waiting.
local WHEEL_PRICE, ADVERT_SECONDS = 10, 5.5

--- `spins` tokens to start with; `spin(before)` taps the wheel's button once the count has begun and gives what
--- `home.collect_spin` expects.
local function wheel_flow(spins, spin)
    return {
        prepare = function()
            start_on_main()
            wallet.set("Spins", spins)
            wallet.set("Diamonds", 100)
            -- Opened once, so that its first opening of the day has saved the day's counters before the flow.
            tap("main_screen/FortuneWheel")
            find("WinFortuneWheel/Spin")
            wait(1)
            key("back")
            wait(1)
            return wheel_state()
        end,
        play = function()
            start_on_main()
            tap("main_screen/FortuneWheel")
            find("WinFortuneWheel/Spin")
            wait(1)
            local before = home.coins()
            count_writes()
            home.collect_spin(spin(before))
            key("back")
            wait(1)
            saves.signal(file .. ".after", wheel_state())
        end,
        check = function(before)
            start_checked()
            game.wait_for_scene("main_screen")
            wait(2)
            if game.scene() == chests.SCENE then
                chests.claim_to_main()
            end
            local now = wheel_state()
            expect_before_or_after(now, before, "spin")
            print(("%s: %s"):format(name, now == before and "not spun, and nothing spent"
                or "spun, and its prize paid once"))
        end,
    }
end

flows.wheel_spin = wheel_flow(1, function(before)
    tap("WinFortuneWheel/Spin")
    return before
end)

--- Paid with diamonds, for a doubled prize, and raising the next spin's price.
flows.wheel_diamond_spin = wheel_flow(0, function(before)
    tap("WinFortuneWheel/Spin")
    return before - WHEEL_PRICE
end)

--- Paid by the test advert, and counted for the day.
flows.wheel_video_spin = wheel_flow(0, function(before)
    tap("WinFortuneWheel/AdSpin")
    find("TestAdvertCanvas/Card")
    wait(ADVERT_SECONDS)
    tap("TestAdvertCanvas/Close")
    wait_until(function() return not try_find("WinFortuneWheel/Spin") end, 5, "the video's spin")
    return before
end)

--- The wheel's free token, due while the wheel was closed and paid as it opens: the run-out that the timer counted and
--- the token are one commit, so the wheel pays the token once, on this opening or the next, and never loses it.
local WHEEL_TOKEN_TIME = 4 * 3600 + 60

flows.wheel_token = {
    prepare = function()
        start_on_main()
        wallet.set("Spins", 1)
        tap("main_screen/FortuneWheel")
        find("WinFortuneWheel/Spin")
        wait(1)
        local before = home.coins()
        tap("WinFortuneWheel/Spin")
        home.collect_spin(before)
        key("back")
        wait(1)
        wallet.expect("Spins", 0)
        return ""
    end,
    play = function()
        skip_time(WHEEL_TOKEN_TIME)
        start_on_main()
        wait(2)
        count_writes()
        tap("main_screen/FortuneWheel")
        find("WinFortuneWheel/Spin")
        wait(1)
        wallet.expect("Spins", 1)
    end,
    check = function()
        skip_time(WHEEL_TOKEN_TIME)
        start_checked()
        game.wait_for_scene("main_screen")
        wait(2)
        tap("main_screen/FortuneWheel")
        find("WinFortuneWheel/Spin")
        wait(1)
        wallet.expect("Spins", 1)
        print(name .. ": the free token paid once")
    end,
}

--- Two stages of merge event 1 reached while away from its screen, paid as the player opens it: each stage and its
--- chest are one commit, so the next start finds as many chests waiting as stages paid, and the screen pays the rest
--- once.
local merge_events = require("merge_events")
local EVENT_STAGES = 2

--- The stages paid and the chests waiting, as the save holds them.
local function stages_and_chests()
    local line = saves.query([[
        SELECT (SELECT COALESCE(MAX(JSON_EXTRACT(data, '$.sc')), 0) FROM game_events WHERE name = 'event_merge1')
            || ' ' || COALESCE((SELECT JSON_ARRAY_LENGTH(value) FROM g_values WHERE name = 'lootboxes_data'), 0)]])
    local stages, waiting = line:match("(%d+) (%d+)")
    return tonumber(stages), tonumber(waiting)
end

local function open_event_screen()
    wait(1)
    tap("main_screen/EventMerge1")
end

flows.event_stages = {
    prepare = function()
        start_on_main()
        merge_events.reach_two_stages()
        local stages, waiting = stages_and_chests()
        assert(stages == 0 and waiting == 0, "stages paid or chests waiting before the flow")
        return ""
    end,
    play = function()
        start_on_main()
        count_writes()
        open_event_screen()
        chests.wait_for("the stages' chests", 20)
        wait(1)
        local stages, waiting = stages_and_chests()
        assert(stages == EVENT_STAGES and waiting == EVENT_STAGES, "both stages paid with their chests")
    end,
    check = function()
        start_checked()
        local stages, waiting = stages_and_chests()
        assert(stages == waiting, ("%d stages paid with %d chests waiting"):format(stages, waiting))
        -- The main screen hands out the chests that wait.
        if waiting > 0 then
            chests.wait_for("the chests that wait", 20)
            chests.claim_all()
        end
        game.wait_for_scene("main_screen")
        open_event_screen()
        if stages < EVENT_STAGES then
            chests.wait_for("the chests of the stages left", 20)
            wait(1)
            local now, now_waiting = stages_and_chests()
            assert(now == EVENT_STAGES and now_waiting == EVENT_STAGES - stages,
                ("the screen paid %d stages with %d chests, after %d"):format(now - stages, now_waiting, stages))
            chests.claim_all()
        end
        wait(3)
        local now, now_waiting = stages_and_chests()
        assert(now == EVENT_STAGES and now_waiting == 0 and game.scene() ~= chests.SCENE, "a stage paid twice")
        print(("%s: %d of the stages paid before the end, each with its chest once"):format(name, stages))
    end,
}

--- A reached stage of merge event 2 paid by choosing a piece of its picture: the piece, the stage's count and its chest
--- are one commit, so the next start finds a chest waiting exactly when the piece is recorded, and the screen offers
--- the choice again only when neither is.
local function pieces_and_chests()
    local line = saves.query([[
        SELECT COALESCE((SELECT JSON_ARRAY_LENGTH(JSON_EXTRACT(data, '$.cs')) FROM game_events
                WHERE name = 'event_merge2'), 0)
            || ' ' || COALESCE((SELECT JSON_ARRAY_LENGTH(value) FROM g_values WHERE name = 'lootboxes_data'), 0)]])
    local pieces, waiting = line:match("(%d+) (%d+)")
    return tonumber(pieces), tonumber(waiting)
end

local function picture_screen()
    return game.service("OrvelEngine.IScenesManager"):GetSceneObject("event_merge2_ms")
end

local function open_picture_screen()
    wait(1)
    tap("main_screen/EventMerge2")
    game.wait_for_scene("event_merge2_ms")
end

flows.event_piece = {
    prepare = function()
        start_on_main()
        game.service("Game.IPlayerGame").Level = 3
        local first = merge_events.poll()
        merge_events.press_ok()
        game.wait_for_scene("event_merge1_ms")
        merge_events.time_out(first)
        game.wait_for_scene("main_screen")
        skip_time(merge_events.CADENCE)
        wait(1)
        local second = merge_events.poll()
        assert(second and second.Name == "event_merge2", "merge event 2 is not offered")
        merge_events.press_ok()
        game.wait_for_scene("event_merge2_ms")
        -- The first visit shows the progress window once.
        find("WinDecorProgress/Ok")
        wait(1)
        tap("WinDecorProgress/Ok")
        wait_until(function() return not try_find("WinDecorProgress") end, 10, "the progress window to close")
        second.XpPoints = second.Points:StageSize(0)
        tap("event_merge2_ms/Back")
        game.wait_for_scene("main_screen")
        local pieces, waiting = pieces_and_chests()
        assert(pieces == 0 and waiting == 0, "pieces chosen or chests waiting before the flow")
        return ""
    end,
    play = function()
        start_on_main()
        open_picture_screen()
        find("event_merge2_ms/ChooseHint")
        wait(1)
        count_writes()
        tap("event_merge2_ms/Piece1")
        chests.wait_for("the stage's chest", 20)
        wait(1)
        local pieces, waiting = pieces_and_chests()
        assert(pieces == 1 and waiting == 1, "the piece chosen with its chest")
    end,
    check = function()
        start_checked()
        local pieces, waiting = pieces_and_chests()
        assert(pieces == waiting, ("%d pieces chosen with %d chests waiting"):format(pieces, waiting))
        if waiting > 0 then
            chests.wait_for("the chest that waits", 20)
            chests.claim_all()
        end
        game.wait_for_scene("main_screen")
        open_picture_screen()
        if pieces == 0 then
            assert(picture_screen().IsChoicePending, "the stage reached is not offered")
            wait(1)
            tap("event_merge2_ms/Piece1")
            chests.wait_for("the chest of the piece left", 20)
            wait(1)
            local now, now_waiting = pieces_and_chests()
            assert(now == 1 and now_waiting == 1,
                ("%d pieces with %d chests after the choice"):format(now, now_waiting))
            chests.claim_all()
            game.wait_for_scene("event_merge2_ms")
        end
        wait(3)
        local now, now_waiting = pieces_and_chests()
        assert(now == 1 and now_waiting == 0 and game.scene() ~= chests.SCENE, "a stage paid twice")
        assert(not picture_screen().IsChoicePending, "the paid stage is offered again")
        print(("%s: the piece %s before the end, its chest once"):format(name,
            pieces == 1 and "chosen" or "not chosen"))
    end,
}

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
    return saves.query([[
        SELECT COALESCE(GROUP_CONCAT(line, ' '), '') AS state FROM (
            SELECT name || '=' || value AS line FROM g_values WHERE name IN ('energy', 'bank_manager')
            ORDER BY line)]])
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
        find("TestAdvertCanvas/Card")
        wait(5.5)
        tap("TestAdvertCanvas/Close")
        wait_until(function() return not try_find("TestAdvertCanvas/Card") end, 5, "the advert to close")
        wait(2)
        local after = video_pack_state()
        assert(after ~= before, "the video paid nothing")
        saves.signal(file .. ".after", after)
    end,
    check = shop_check(video_pack_state, "video", "not paid, and not counted", "paid once, and counted"),
}

--- The day's deal of gold, bought for diamonds: the price, the gold and the day's count of the deal are one commit,
--- so the save holds all three as before the tap or all three as after it.
local DAILY_DEAL = "WinBank/Scroll/Content/DealsPanel/Packs/Pack1/Buy"

local function daily_deal_state()
    return saves.query([[
        SELECT COALESCE(GROUP_CONCAT(line, ' '), '') AS state FROM (
            SELECT name || '=' || value AS line FROM g_values WHERE name IN ('gold', 'diamonds', 'bank_manager')
            ORDER BY line)]])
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
    return saves.query([[
        SELECT COALESCE(GROUP_CONCAT(line, ' '), '') AS state FROM (
            SELECT name || '=' || value AS line FROM g_values
                WHERE name IN ('event_energy', 'diamonds', 'bank_manager')
            ORDER BY line)]])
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
        local diamonds, cards = before:match("(%d+) (%d+)")
        diamonds, cards = tonumber(diamonds), tonumber(cards)
        start_checked_with_bank()
        if game.scene() == chests.SCENE then
            chests.claim_all()
        end
        game.wait_for_scene("main_screen")
        wait(1)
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

--- The thanks for rating the game: the "rated" mark and the diamonds are one commit, so the save holds neither or
--- both, and a player who was not thanked is asked again. The desktop has no store to rate in, so the main screen's
--- button, which is shown only where there is one, is shown by hand.
local function rate_us_state()
    return saves.query([[
        SELECT COALESCE(GROUP_CONCAT(line, ' '), '') AS state FROM (
            SELECT name || '=' || value AS line FROM g_values WHERE name IN ('diamonds', 'rate_us_shown_flag')
            ORDER BY line)]])
end

local function rate_us()
    return game.service("Game.Helpers.IRateUsController")
end

flows.rate_us = {
    prepare = function()
        start_on_main()
        wallet.player().Level = 7
        return rate_us_state()
    end,
    play = function(before)
        start_on_main()
        wait(2)
        game.service("OrvelEngine.Windows.IWindowsManager"):DestroyAllWindows()
        wait(0.5)
        assert(rate_us().CanShowRateUs, "the player may not be asked")
        local diamonds = wallet.get("Diamonds")
        local button = game.service("OrvelEngine.IScenesManager"):GetSceneObject("main_screen").btnRateUs.Node
        button:SetActive(true)
        tap(button)
        find("WinRateUs/Ok")
        wait(1)
        count_writes()
        tap("WinRateUs/Ok")
        wait_until(function() return not try_find("WinRateUs") end, 5, "the window to close")
        wait(1)
        wallet.expect("Diamonds", diamonds + rate_us().RewardDiamondsCount)
        local after = rate_us_state()
        assert(after ~= before, "the rating paid nothing")
        saves.signal(file .. ".after", after)
    end,
    check = function(before)
        start_checked()
        game.wait_for_scene("main_screen")
        wait(2)
        local now = rate_us_state()
        expect_before_or_after(now, before, "rating")
        assert(rate_us().CanShowRateUs == (now == before), "asked again after the thanks, or not asked for them")
        print(("%s: %s"):format(name, now == before and "not thanked, and asked again" or "thanked once"))
    end,
}

--- An item of the item shop bought for a game currency: the price, the item on the board's stack and the stock left
--- are one commit, so the save holds all three as before the tap or all three as after it.
local function item_shop_state()
    return saves.query([[
        SELECT COALESCE(GROUP_CONCAT(line, ' '), '') AS state FROM (
            SELECT name || '=' || value AS line FROM g_values WHERE name IN ('gold', 'diamonds', 'mg_shop_items')
            UNION ALL
            SELECT 'stack.' || tag || '=' || value AS line
                FROM merge_game_items JOIN merge_game_items_keys USING (key_id) WHERE type = 5
            ORDER BY line)]])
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
        local after = item_shop_state()
        assert(after ~= before, "the item was not bought")
        saves.signal(file .. ".after", after)
    end,
    check = shop_check(item_shop_state, "tap", "not bought, and not paid", "paid once, and on the stack"),
}

--- The item shop's stock drawn again for diamonds: the price and the new stock are one commit, so the next start finds
--- the diamonds and the stock both as before the tap or the diamonds spent once with a stock drawn anew.
local Random = import("Platform.Random")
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

--- A link that pays `amount` diamonds, opened as when the player follows it elsewhere, and confirmed in `window` if
--- it opens one. `link()` makes the link at the preparation, so that every later start opens the same one.
local function link_flow(link, window, amount)
    local function open(text)
        pause()
        open_link(text)
        resume()
    end
    local function confirm()
        if window and try_find(window) then
            wait(0.6)
            tap(window .. "/Ok")
            wait(1)
        end
    end
    return {
        prepare = function()
            start_on_main()
            return ("%d %s"):format(wallet.get("Diamonds"), link())
        end,
        play = function(prepared)
            local text = prepared:match("%d+ (.*)")
            start_on_main()
            local before = wallet.get("Diamonds")
            count_writes()
            open(text)
            if window then
                find(window .. "/Ok")
                confirm()
            end
            wait_for_change(function() return wallet.get("Diamonds") end, before, "the link's reward")
        end,
        check = function(prepared)
            local before, text = prepared:match("(%d+) (.*)")
            start_checked()
            game.wait_for_scene("main_screen")
            wait(2)
            confirm()
            -- The same link opened again pays nothing more, whether or not the first opening paid.
            open(text)
            wait(1)
            confirm()
            wait(2)
            wallet.expect("Diamonds", tonumber(before) + amount)
            print(("%s: %d diamonds paid once"):format(name, amount))
        end,
    }
end

--- Sent by a friend on the player's clock; each gift pays once.
flows.gift = link_flow(function()
    return "mg://" .. Deeplink.Sign(("gift?dt=%s&diamonds=3"):format(os.date("!%Y%m%d%H%M%S",
        Clock.UtcNow:ToUnixSeconds())))
end, "WinDeeplinkReward", 3)

--- A reward handed out by a link of an in-game message.
flows.reward_link = link_flow(function() return "mg://" .. Deeplink.Sign("rwrd?diamonds=5") end, nil, 5)

--- The gift of the update window, owed once the offered version runs: paid at the main screen, with its mark in the
--- save, and never again though the offer stays in the settings.
flows.update_gift = {
    prepare = function()
        start_on_main()
        Settings.SetString("app_update_reward_version", "0.0.1")
        assert(Settings.Flush(), "the offer was not saved")
        wait(1)
        return ("%d"):format(wallet.get("Diamonds"))
    end,
    play = function()
        count_writes()
        start_on_main()
        wait(2)
    end,
    check = function(before)
        start_checked()
        game.wait_for_scene("main_screen")
        wait(2)
        wallet.expect("Diamonds", tonumber(before) + 3)
        print(name .. ": the update's gift paid once")
    end,
}

--- The sample content update, downloaded and installed at a start. Prepared offline, so that the
--- version before it is in place.
local AssetBundlesManager = import("OrvelEngine.ResourceSystem.AssetBundlesManager")
local UPDATED = "1.1.0.1"

--- The main screen on a content version, whole, with the gold the player had.
local function expect_version(version, gold)
    game.wait_for_scene("main_screen")
    assert(AssetBundlesManager.ResourcesVersion == version, AssetBundlesManager.ResourcesVersion)
    local caption = find("Canvas/Play/Content/Caption"):GetComponent("Text").text
    assert(caption:find("Play level"), caption)
    wallet.expect("Gold", tonumber(gold))
end

local function expect_updated(gold)
    expect_version(UPDATED, gold)
end

flows.content_install = {
    -- Its downloads' threads go with the game's orderly end.
    ends_in_order = true,
    prepare = function()
        start_on_main()
        assert(AssetBundlesManager.ResourcesVersion ~= UPDATED, "updated before the flow")
        wallet.set("Gold", 777)
        return tostring(wallet.get("Gold"))
    end,
    play = function(gold)
        -- Downloads go in real time, which the stepped frames would outrun.
        real_time()
        count_writes()
        game.start()
        expect_updated(gold)
    end,
    check = function(gold)
        -- A killed run may not have kept its stepped clock, so a session can seem to end before it began.
        allow_error("Session stop time is earlier than start time")
        real_time()
        start_checked()
        expect_updated(gold)
        print(name .. ": the update is whole, and the progress kept")
    end,
}

--- The main board's own moves, played on the test pack's board. Each is one commit: after any end, the next start
--- finds the board, the stack, the bag, the emitters and the balances as they were before the move or as the move
--- leaves them, never a part of it, nothing lost and nothing twice.
local board = require("board")
local BoardMove = import("Game.MergeGames.Common.BoardMove")
local MoveCheck = import("Game.MergeGames.Common.MoveCheck")
local DataAccess = import("OrvelEngine.DataAccess")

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

--- `arrange()` brings the board to the moment before the move; `move()` makes it once the count has begun. A
--- `lead_in()` is what the move needs of the same run, such as the sale that an undo takes back: it is made before the
--- count, and the save as it leaves it is the one before the move. The undisturbed play leaves what the move makes of
--- the save beside the signal, for the checks. `state()` tells the save, `board_state` unless given.
local function board_flow(arrange, move, lead_in, state)
    local read = state or board_state
    return {
        prepare = function()
            game.start()
            board.open()
            arrange()
            board.settle()
            return read()
        end,
        play = function(before)
            game.start()
            board.open()
            if lead_in then
                lead_in()
                board.settle()
                before = read()
                saves.signal(file .. ".before", before)
            end
            count_writes()
            move()
            board.settle()
            wait(1)
            local after = read()
            assert(after ~= before, "the move changed nothing")
            saves.signal(file .. ".after", after)
        end,
        check = function(before)
            if lead_in then
                before = saves.read(file .. ".before")
            end
            start_checked()
            board.open()
            local now = read()
            expect_before_or_after(now, before, "move")
            board.expect_saved()
            print(("%s: %s"):format(name, now == before and "not made, and nothing of it kept" or "made once"))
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
        game.start()
        board.open()
        board.arrange { [30] = "a2" }
        board.settle()
        return board_state()
    end,
    play = function(before)
        game.start()
        board.open()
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
        local now = board_state()
        expect_before_or_after(now, before, "sale")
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

--- An emitter that has dropped all it held, unlocked for diamonds.
flows.board_unlock_emitter = board_flow(function()
    board.set_balance("Energy", 10)
    board.set_balance("Diamonds", 5)
    for _ = 1, 3 do
        board.tap(board.emitter(1))
    end
    -- A locked emitter ignores taps for a moment.
    wait(2)
end, function()
    board.tap(board.emitter(1))
    board.tap_in("WinUnlockEmitter", find("WinUnlockEmitter"):GetComponent("WinUnlockEmitter").btnPurchase)
end)

--- The same unlocked by a video, which the test pack's balance offers for two items on a save that asks for it.
flows.board_unlock_emitter_by_video = board_flow(function()
    DataAccess.Instance:GlobalValueSet("test_emitter_video", "1")
    board.set_balance("Energy", 10)
    for _ = 1, 3 do
        board.tap(board.emitter(1))
    end
    wait(2)
end, function()
    board.tap(board.emitter(1))
    board.tap_in("WinUnlockEmitter", find("WinUnlockEmitter"):GetComponent("WinUnlockEmitter").btnAds)
    find("TestAdvertCanvas/Card")
    wait(ADVERT_SECONDS)
    tap("TestAdvertCanvas/Close")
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
            game.start()
            game.service("Game.IPlayerGame").Level = 3
            local scenes = game.service("OrvelEngine.IScenesManager")
            scenes:SwitchScene("merge_game")
            game.wait_for_scene("merge_game")
            scenes:SwitchScene("main_screen")
            game.wait_for_scene("main_screen")
            event_board = require("event_board")
            event_board.join_and_play()
            board.set_balance("EventEnergy", 10)
            arrange()
            board.settle()
            return read()
        end,
        play = function(before)
            game.start()
            open_event_board()
            count_writes()
            move()
            board.settle()
            wait(1)
            local after = read()
            assert(after ~= before, "the move changed nothing")
            saves.signal(file .. ".after", after)
        end,
        check = function(before)
            start_checked()
            open_event_board()
            local now = read()
            expect_before_or_after(now, before, "move")
            event_board.expect_saved()
            local info = event_board.info()
            local _, _, points, size = info.Points:GetProgress(info.XpPoints)
            board.expect_equal(event_board.progress(), ("%d/%d"):format(points, size))
            print(("%s: %s"):format(name, now == before and "not made, and nothing of it kept" or "made once"))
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

--- A finished level's reward taken from its window: the reward, the next level and the mark that the level is done
--- are one commit, and a save that holds the finished level without the mark offers the reward again.
flows.board_level_reward = {
    prepare = function()
        game.start()
        board.open()
        board.set_balance("Gold", 100)
        board.complete_level()
        return ("%d %d"):format(board.player().Level, board.balance("Gold"))
    end,
    play = function()
        game.start()
        board.open()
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

local story = require("story")

--- The lessons of the first level, in the order that they come.
local FIRST_LESSONS = { "emitter", "second_item", "merge", "hand_over" }

local function lessons_left()
    for _, lesson in ipairs(FIRST_LESSONS) do
        if not story.tutorial():IsCompleted(lesson) then
            return true
        end
    end
    return false
end

--- A new player's game, as it stands after a start: the conversation, if it was not seen, read; then the board.
--- The conversation comes back exactly when it had not been recorded as seen, and the step that leads to the board
--- exactly when it had not been completed.
local function start_story_on_board()
    game.start({ story = true })
    saves.expect_intact("")
    local seen = DataAccess.Instance:GlobalValueGet("story_progress", 0) > 0
    local played = story.tutorial():IsCompleted("play")
    wait(1.5)
    assert(seen == not try_find("WinConversation"), seen and "a seen conversation plays again" or "no conversation")
    if not seen then
        story.read()
    end
    if not played then
        story.expect_step("play")
    end
    tap("Play")
    game.wait_for_scene(board.SCENE)
end

--- Two cells that hold the same item, free to be merged, or nothing.
local function free_pair()
    local first_of = {}
    for index = 0, board.CELLS - 1 do
        local item = board.at(index)
        if item:match("^%w+$") then
            if first_of[item] then
                return first_of[item], index
            end
            first_of[item] = index
        end
    end
end

--- Whatever step shows, the hand points at what is on the board and the player follows it; when none shows, the player
--- merges a pair or takes a new item, as a player would.
local function follow_lessons()
    for _ = 1, 40 do
        if not lessons_left() then
            return
        end
        for _ = 1, 30 do
            if story.step() then
                break
            end
            wait(0.1)
        end
        local step = story.step()
        if step then
            local from, to = story.expect_step(step)
            for _, target in ipairs({ from, to }) do
                assert(is_alive(target) and target.ActiveInHierarchy, step .. " points at nothing")
            end
            if to then
                board.drag(from, to)
            else
                board.tap(from)
            end
        elseif lessons_left() then
            local from, to = free_pair()
            if from then
                board.drag(from, to)
            else
                board.tap(board.emitter(1))
            end
        end
    end
    error("the first lessons do not come to an end")
end

--- From the opening conversation to the first lesson on the board.
flows.story_opening = {
    prepare = function()
        game.start({ story = true })
        story.phrase()
        return ""
    end,
    play = function()
        game.start({ story = true })
        count_writes()
        story.read()
        story.expect_step("play")
        tap("Play")
        game.wait_for_scene(board.SCENE)
        story.expect_step("emitter")
    end,
    check = function()
        start_story_on_board()
        story.expect_step("emitter")
        print(name .. ": the story goes on to the board")
    end,
}

--- The lessons of the first level, each completed by the move that it teaches.
flows.story_lessons = {
    prepare = function()
        start_story_on_board()
        story.expect_step("emitter")
        return ""
    end,
    play = function()
        start_story_on_board()
        count_writes()
        board.tap(story.expect_step("emitter"))
        board.tap(story.expect_step("second_item"))
        board.drag(story.expect_step("merge"))
        board.tap(story.expect_step("hand_over"))
        wait(1)
    end,
    check = function()
        start_story_on_board()
        follow_lessons()
        board.expect_saved()
        print(name .. ": the lessons go on where they were left")
    end,
}

--- The main screen's welcome of a finished area: its restoration, the bar, the areas' window and the new background.
--- Whatever the end, the next start shows either the whole welcome again, from the finished area, or the next area
--- as it is, and the restoration comes back only when it had not been seen to its end.
local function area_label()
    local label = try_find("main_screen/Areas/Label")
    return label and label:GetComponent("Text").text or "-"
end

flows.area_completion = {
    prepare = function()
        start_on_main()
        home.skip_shed_lesson()
        home.play_up_to(10)
        home.come_back()
        home.start_pass()
        -- Closed on the board, with the area's completion still to be seen.
        home.play_up_to(11)
        return ""
    end,
    play = function()
        game.start()
        count_writes()
        home.watch_completion()
        wait(2)
    end,
    check = function()
        -- As the screen first shows, before its bar moves.
        local first
        local stop = after_each_frame(function()
            local areas = game.service("Game.MergeGames.MergeGame.IAreaManager")
            if not first and game.scene() == "main_screen" and areas and areas.BackgroundArea then
                first = ("%s %s"):format(areas.BackgroundArea.Id, area_label())
            end
        end)
        start_checked()
        game.wait_for_scene("main_screen")
        stop()
        if first == "garden 9 / 10" then
            if DataAccess.Instance:GlobalValueGet("area_restored_garden", 0) == 0 then
                home.skip_restoration()
            else
                wait_until(function() return try_find("WinAreaRestored") or try_find("WinAreas") end, 10,
                    "the areas window")
                assert(not try_find("WinAreaRestored"), "the restoration came back once seen")
            end
            find("WinAreas")
            wait_until(function() return not try_find("WinAreas") end, 10, "the areas window to close")
            wait(1)
            print(name .. ": the welcome was shown again")
        else
            assert(first == "bakery 0 / 10", "the screen came back as " .. first)
            assert(not try_find("WinAreaRestored") and not try_find("WinAreas"), "the welcome came back in part")
            print(name .. ": the next area was shown as it is")
        end
        home.expect("bakery", "The Bakery, 0 / 10, Level 11")
        soft_restart()
        game.start()
        wait(3)
        assert(not try_find("WinAreaRestored") and not try_find("WinAreas"), "the welcome came back once seen")
        home.expect("bakery", "The Bakery, 0 / 10, Level 11")
    end,
}

--- A new player's first answers: the consent, with the advertising id allowed, and then the music switched off in the
--- options. Each is one write of the settings, so a start after any end finds each answer whole or not at all, in the
--- order given, with the player's id kept and the music heard as the options say.
local GameConsent = import("Game.GameConsent")
local GameOptions = import("Game.GameOptions")
local AudioGroupManager = import("OrvelEngine.Audio.AudioGroupManager")

local function player_id()
    return Settings.GetString("PlayerIdHolder.Id", "")
end

--- Whether start-up asks for the consent; returns at the question, or once the first scene is shown without it.
local function consent_asked()
    wait_until(function() return try_find("WinConsent") or game.scene() ~= "" end, 30, "the consent or a scene")
    return try_find("WinConsent") ~= nil
end

flows.first_answers = {
    prepare = function()
        assert(consent_asked(), "a new player is asked for the consent")
        assert(player_id() ~= "", "the player's id is made at the first start")
        return player_id()
    end,
    play = function()
        count_writes()
        assert(consent_asked(), "the consent is asked until it is answered")
        wait(1)
        tap("WinConsent/AdsId")
        wait(0.3)
        tap("WinConsent/Ok")
        start_on_main()
        tap("Hud/Options")
        wait(1)
        tap("WinOptions/Music")
        wait(0.3)
        tap("WinOptions/CloseButton")
        wait(1)
    end,
    check = function(id)
        local asked = consent_asked()
        if asked then
            tap("WinConsent/Ok")
        else
            assert(GameConsent.IsPrivacyShown and GameConsent.IsAdsIdAgree, "the consent is kept as it was given")
        end
        start_on_main()
        assert(player_id() == id, ("the player's id %s became %s"):format(id, player_id()))
        local options = GameOptions.Instance
        assert(options.MusicEnabled or not asked, "the music's switch was kept ahead of the consent")
        assert(options.SoundsEnabled, "the sounds were switched off")
        local heard = AudioGroupManager.Instance.Music.Volume
        assert(options.MusicEnabled == (heard > 0.5), ("the music is heard at %s"):format(heard))
        print(name .. ": the answers are kept whole, in their order, under the same id")
    end,
}

--- The last find of the shed's first search: its payment, the count of paid searches and the items saved as found are
--- one commit with the find, so the next start finds the search paid once with its chest and its found items, or not
--- paid at all and nothing of it saved.
local search = require("search")

local function shed_state()
    local saved = DataAccess.Instance:SceneValuesGetByExt("garden", search.SCENE, "item_found")
    local found = 0
    for index in ipairs(saved.name or {}) do
        found = found + (saved.value[index] == "True" and 1 or 0)
    end
    local cards = saves.query("SELECT COALESCE(SUM(JSON_EXTRACT(data, '$._quantity')), 0) FROM collection_items")
    return {
        paid = DataAccess.Instance:GlobalValueGet(search.PAID, 0),
        gold = wallet.get("Gold"),
        cards = tonumber(cards),
        found = found,
        waiting = #chests.manager().Queued,
    }
end

local function describe(state)
    return ("paid=%d gold=%d cards=%d found=%d waiting=%d"):format(state.paid, state.gold, state.cards, state.found,
        state.waiting)
end

flows.search_pay = {
    prepare = function()
        start_on_main()
        home.play_up_to(5)
        home.come_back()
        wait(1)
        local state = shed_state()
        assert(state.paid == 0 and state.found == 0 and state.waiting == 0, "a search paid before the flow")
        return ("%d %d"):format(state.gold, state.cards)
    end,
    play = function()
        start_on_main()
        wait(1)
        tap("main_screen/Search")
        game.wait_for_scene(search.SCENE)
        wait(1)
        local shed = search.scene()
        for _ = 1, 200 do
            local move, make_move = search.move()
            if move == "find" and shed.ItemsFound == shed.ItemsToFindTotal - 1 and #shed.CurSearchListKeys == 1 then
                count_writes()
                make_move()
                break
            end
            make_move()
        end
        wait_until(function() return game.window() and game.window().Interactive end, 10, "the search's end")
        tap("Win1BtnDlg/Ok")
        game.wait_for_scene(chests.SCENE)
        chests.claim_to_main()
        wait(1)
    end,
    check = function(before)
        local gold, cards = before:match("(%d+) (%d+)")
        gold, cards = tonumber(gold), tonumber(cards)
        start_checked()
        wait(2)
        if game.scene() == chests.SCENE then
            chests.claim_all()
        end
        game.wait_for_scene("main_screen")
        wait(1)
        local now = shed_state()
        if now.paid == 0 then
            assert(now.gold == gold and now.cards == cards and now.found == 0 and now.waiting == 0,
                "the search is not paid, yet the save holds part of it: " .. describe(now))
            print(name .. ": not paid, and nothing of it saved")
        else
            -- The shed's chest holds two cards and 10 to 20 Gold.
            assert(now.paid == 1 and now.cards == cards + 2 and now.gold >= gold + 10 and now.gold <= gold + 20
                and now.found > 0 and now.waiting == 0, "the search is not paid once: " .. describe(now))
            print(name .. ": paid once, with its chest and its found items")
        end
    end,
}

--- The shed's first visit up to its opened chest: the chapter's entry, the key taken into the bag and carried onto the
--- lock, which opens the lid. Each step keeps the key in one place: on the shelf, in the bag or used on the lid, so
--- the next start finds it once and the chest can still be opened.
local Inventory = import("OrvelEngine.Inventory")

local function key_state()
    local key, bag, shut = search.item(search.KEY).Active, search.has_key(), search.lid_shut()
    return ("shelf=%s bag=%s shut=%s"):format(key, bag, shut), key, bag, shut
end

--- Makes the search's moves until the lid is open, in at most `most` of them.
local function open_the_lid(most)
    for _ = 1, most do
        if not search.lid_shut() then
            return
        end
        local move, make_move = search.move()
        assert(move ~= "find" and move ~= "watch", "the key is nowhere, with the lid shut: " .. key_state())
        make_move()
    end
    error("the lid does not open: " .. key_state())
end

flows.search_key = {
    prepare = function()
        start_on_main()
        home.play_up_to(5)
        home.come_back()
        wait(1)
        return ""
    end,
    play = function()
        start_on_main()
        wait(1)
        count_writes()
        search.enter()
        local text, shelved, bagged, shut = key_state()
        assert(shelved and not bagged and shut, "the shed does not start with the key on its shelf: " .. text)
        open_the_lid(20)
        wait(1)
    end,
    check = function()
        start_checked()
        game.wait_for_scene("main_screen")
        wait(1)
        search.enter()
        local text, shelved, bagged, shut = key_state()
        local whole = (shelved and not bagged and shut) or (not shelved and bagged and shut)
            or (not shelved and not bagged and not shut)
        assert(whole, "the key is not in one place: " .. text)
        assert(Inventory.Instance.Count == (bagged and 1 or 0), "the bag holds something besides the key")
        open_the_lid(20)
        print(name .. ": the key was in one place (" .. text .. ") and the lid opens")
    end,
}

--- Energy refills on the timer's grid: the units due while the game was closed are paid at the start, and the one
--- due while it runs on the second. A unit and the timer's step to the next are one commit, so after any end every
--- unit due by then is paid once, and the next is due a whole number of periods after the first.
local TICKS_PER_SECOND = 10000000

flows.energy_refill = {
    prepare = function()
        start_on_main()
        local energy = wallet.player().EnergyHandler
        wallet.set("Energy", energy.EnergyCap - 10)
        return ("%d %d %d"):format(wallet.get("Energy"), energy.EnergyTimer.FinishTime.Ticks,
            energy:GetEnergyFillTime())
    end,
    play = function(before)
        local period = tonumber(before:match("(%d+)$"))
        skip_time(2.5 * period)
        count_writes()
        start_on_main()
        wait(1)
        skip_time(period)
        wait(2)
    end,
    check = function(before)
        local spent, first, period = before:match("(%d+) (%d+) (%d+)")
        spent, first, period = tonumber(spent), tonumber(first), tonumber(period) * TICKS_PER_SECOND
        start_checked()
        local due = (Clock.UtcNow.Ticks - first) // period + 1
        wallet.expect("Energy", spent + due)
        local next_due = wallet.player().EnergyHandler.EnergyTimer.FinishTime.Ticks
        assert(next_due == first + due * period, ("the next unit is due %.1f s off the timer's grid"):format(
            (next_due - first - due * period) / TICKS_PER_SECOND))
        print(("%s: %d units paid once, on time"):format(name, due))
    end,
}

--- The first start of a newer version on a save of an older one: the copy of the save for the logs, then the scripts
--- of the schema that the save has not run, the engine's and the game's, then the new version recorded. Whatever the
--- end, the next start finds the save whole with the player's progress, and leaves it at the newest schema, with each
--- script's tables in place, and at the running version.
local DataRequesterLocal = import("OrvelEngine.DataRequesterLocal")

local function update_state()
    return saves.query([[
        SELECT (SELECT GROUP_CONCAT(key || '=' || value, ' ') FROM (SELECT key, value FROM schema ORDER BY key)) ||
            ' ' || (SELECT value FROM g_values WHERE name = 'app_version') AS state]])
end

--- The tables that the last scripts of each profile make, which the old save loses with its versions.
local NEWEST_TABLES = "('paid_orders', 'paid_links')"

flows.old_save_update = {
    prepare = function()
        start_on_main()
        wallet.set("Gold", wallet.get("Gold") + 123)
        local newest = update_state()
        -- A save of the version before, which had neither table yet.
        assert(DataRequesterLocal.Instance:ExecuteQuery([[
            BEGIN;
            DROP TABLE paid_orders;
            DROP TABLE paid_links;
            UPDATE schema SET value = '7' WHERE key = 'engine_version';
            UPDATE schema SET value = '20' WHERE key = 'game_version';
            UPDATE g_values SET value = '1.0.2' WHERE name = 'app_version';
            COMMIT;]]), "the save could not be made old")
        return ("%s|%s"):format(balances(), newest)
    end,
    play = function()
        count_writes()
        start_on_main()
        wait(1)
    end,
    check = function(before)
        local balances_before, newest = before:match("^(.-)|(.*)$")
        start_checked()
        game.wait_for_scene("main_screen")
        assert(balances() == balances_before, ("the balances %s became %s"):format(balances_before, balances()))
        assert(update_state() == newest, ("the save is at %s, not %s"):format(update_state(), newest))
        local tables = saves.query("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name IN "
            .. NEWEST_TABLES)
        assert(tables == 2, ("%d of the newest tables are in the save"):format(tables))
        print(name .. ": the save brought up to date whole, with its progress")
    end,
}

--- Chests opened one after another in one close-up: each pays in the commit that takes it out of the queue, so the next
--- start opens what is still queued, and every chest has paid once or, never saved, not at all.
local LootBox = import("Game.Types.LootBoxes.LootBox")
local LootBoxType = import("Game.Types.LootBoxes.LootBoxType")

--- The copies of all cards, the gold and the stars, as "cards gold stars".
local function chest_ledger()
    local cards = saves.query("SELECT COALESCE(SUM(JSON_EXTRACT(data, '$._quantity')), 0) FROM collection_items")
    return ("%d %d %d"):format(tonumber(cards), wallet.get("Gold"), wallet.get("Stars"))
end

--- Starts the game checked, lets it open and claim whatever is still queued, and gives the ledger.
local function chest_ledger_at_rest()
    start_checked()
    wait(2)
    if game.scene() == chests.SCENE or try_find("WinCollectionCompleted") then
        chests.claim_all()
    end
    game.wait_for_scene("main_screen")
    wait(1)
    assert(#chests.manager().Queued == 0, "a chest still waits")
    return chest_ledger()
end

local function box_of(box_type, reward, card_name)
    local card = chests.collections():GetItem(card_name)
    return LootBox({ Type = LootBoxType[box_type], Reward = reward, Cards = { card } }, "test")
end

--- Two chests queued and opened together, the first of them with a card that the player has already.
flows.chest_queue = {
    prepare = function()
        start_on_main()
        wallet.set("Gold", 0)
        chests.collections():GetItem("col_garden_1"):Add("test")
        local second = chests.collections():GetItem("col_garden_2")
        local cards, _, stars = chest_ledger():match("(%d+) (%d+) (%d+)")
        -- What the ledger is once the first chest has paid, and once both have.
        local first_paid = ("%d 5 %d"):format(cards + 1, stars)
        local both_paid = ("%d 16 %d"):format(cards + 2, stars + (second.Opened and 0 or second.Stars))
        return table.concat({ chest_ledger(), first_paid, both_paid }, "|")
    end,
    play = function()
        start_on_main()
        count_writes()
        assert(chests.manager():AddLootBox(box_of("Cards1", { gold = 5 }, "col_garden_1")))
        assert(chests.manager():AddLootBox(box_of("Cards2", { gold = 11 }, "col_garden_2")))
        chests.manager():OpenLootBoxes()
        chests.wait_for("the chests")
        chests.claim_to_main()
        wait(1)
    end,
    check = function(before)
        local now = chest_ledger_at_rest()
        local unpaid, first_paid, both_paid = before:match("^(.-)|(.-)|(.*)$")
        local paid = ({ [unpaid] = "neither chest saved, and nothing paid", [first_paid] = "the first chest paid once",
            [both_paid] = "both chests paid once" })[now]
        assert(paid, ("the ledger holds %s, not %s, %s or %s"):format(now, unpaid, first_paid, both_paid))
        print(("%s: %s"):format(name, paid))
    end,
}

--- A chest whose reward holds another chest: the inner one is queued in the commit that pays the outer, and opens in
--- the same close-up after it.
local INNER_CARDS = 2

flows.chest_in_chest = {
    prepare = function()
        start_on_main()
        wallet.set("Gold", 0)
        return chest_ledger()
    end,
    play = function()
        start_on_main()
        count_writes()
        chests.open_with("Cards1", { gold = 3, lootbox = '{"Cards2": 1}' }, { "col_garden_3" })
        chests.claim_to_main()
        wait(1)
    end,
    check = function(before)
        local now = chest_ledger_at_rest()
        local cards_before = tonumber(before:match("^(%d+)"))
        local cards, gold = now:match("^(%d+) (%d+)")
        cards, gold = tonumber(cards), tonumber(gold)
        if now == before then
            print(name .. ": the chest was never saved, and nothing was paid")
        else
            -- The outer chest's card and gold, and the inner chest's cards and gold of its own.
            assert(cards == cards_before + 1 + INNER_CARDS and gold > 3,
                ("the chests are not paid once each: %s before, %s now"):format(before, now))
            print(name .. ": both chests paid once")
        end
    end,
}

--- A returning player's next content version over the one installed before: the walk serves a version after the
--- sample update that lists the same files, so that its installation only replaces the catalogue and the version file,
--- each through a backup of the one before. The next start plays the version before or the next one, whole.
local NEXT = UPDATED:gsub("%d+$", function(last) return tostring(tonumber(last) + 1) end)

flows.content_reinstall = {
    ends_in_order = true,
    prepare = function()
        real_time()
        game.start()
        expect_version(UPDATED, wallet.get("Gold"))
        wallet.set("Gold", 555)
        -- So that the next start looks for a newer version at once.
        Settings.DeleteKey("check_update_time")
        assert(Settings.Flush(), "the settings were not saved")
        return tostring(wallet.get("Gold"))
    end,
    play = function(gold)
        real_time()
        count_writes()
        game.start()
        expect_version(NEXT, gold)
    end,
    check = function(gold)
        allow_error("Session stop time is earlier than start time")
        real_time()
        start_checked()
        expect_version(NEXT, gold)
        print(name .. ": the next version is whole, and the progress kept")
    end,
}

--- A chapter's data cleared: the values of its scenes and its own, such as its entry count, go in one commit, so the
--- next start finds both as they were or both gone.
local CHAPTER = "garden"

local function chapter_state()
    local scenes = "SELECT COUNT(*) FROM scene_values WHERE save_id IN (SELECT id FROM save_ids WHERE chapter = '%s')"
    local own = "SELECT COUNT(*) FROM chapter_values WHERE chapter = '%s'"
    return ("scenes=%d chapter=%d"):format(saves.query(scenes:format(CHAPTER)), saves.query(own:format(CHAPTER)))
end

flows.chapter_clear = {
    prepare = function()
        start_on_main()
        DataAccess.Instance:ChapterValueSet(CHAPTER, "entryCount", 3)
        DataAccess.Instance:SceneValueSet(CHAPTER, "shed", "item_found", 1)
        local state = chapter_state()
        assert(not state:find("=0"), "the chapter holds nothing to clear: " .. state)
        return state
    end,
    play = function()
        start_on_main()
        count_writes()
        game.service("OrvelEngine.Chapters.IChaptersManager"):ClearChapterData(CHAPTER)
        wait(1)
    end,
    check = function(before)
        start_checked()
        local now = chapter_state()
        assert(now == before or now == "scenes=0 chapter=0",
            ("the chapter is half cleared: %s, from %s"):format(now, before))
        print(("%s: %s"):format(name, now == before and "kept whole" or "cleared whole"))
    end,
}

--- A save that fails the check at start-up is set aside, with its log, under one dated name. Whatever the end among
--- the renames, the next start finds the save and its log together under one name, as they were, and until they are,
--- it says so again rather than begin a new game.
local function data_folder()
    return io.open("/proc/self/cmdline", "rb"):read("a"):match("%-%-data%-dir%z([^%z]+)")
end

local function bytes_of(path)
    local input = io.open(path, "rb")
    if not input then
        return nil
    end
    local bytes = input:read("a")
    input:close()
    return bytes
end

flows.damaged_save_aside = {
    prepare = function()
        start_on_main()
        local requester = DataRequesterLocal.Instance
        assert(requester:ExecuteQuery("PRAGMA wal_checkpoint(TRUNCATE)"), "the log could not be emptied")
        local save = saves.query("SELECT file FROM pragma_database_list WHERE name = 'main'")
        local page = saves.query("SELECT rootpage FROM sqlite_schema WHERE name = 'querys'")
        local size = saves.query("PRAGMA page_size")
        -- The queries' page is damaged on the disk, while the game still holds it whole in memory.
        local out = assert(io.open(save, "r+b"))
        out:seek("set", (page - 1) * size)
        out:write(string.rep("\90\165", size // 2))
        out:close()
        -- Something in the log too, which must stay with its file.
        DataAccess.Instance:GlobalValueSet("set_aside_mark", 1)
        return ""
    end,
    play = function()
        local save = data_folder() .. "/data.db"
        local database, log = bytes_of(save), bytes_of(save .. "-wal")
        assert(database and log and #log > 32, "the prepared save has no log to keep")
        saves.signal(file .. ".db", database)
        saves.signal(file .. ".db-wal", log)
        expect_error("can't be used")
        count_writes()
        wait_until(pending_alert, 30, "the alert")
    end,
    check = function()
        allow_error("can't be used")
        -- The next start comes later, so a name dated by it is not the name of the end before.
        skip_time(60)
        local folder = data_folder()
        wait_until(function() return pending_alert() or game.scene() ~= "" end, 30, "the start")
        local alert = pending_alert()
        local kept, names = {}, {}
        local listing = io.popen("ls -A '" .. folder .. "'")
        for entry in listing:lines() do
            local base = entry:match("^(data%-[%d%-]+%.db)")
            if base and not kept[base] then
                kept[base] = true
                names[#names + 1] = base
            end
            assert(not (alert and entry:match("^data%.db")), "left where the save was: " .. entry)
        end
        listing:close()
        assert(#names == 1, "the save is kept under " .. #names .. " names: " .. table.concat(names, " "))
        local base = folder .. "/" .. names[1]
        assert(bytes_of(base) == saves.read(file .. ".db"), "the kept save is not the one that failed")
        assert(bytes_of(base .. "-wal") == saves.read(file .. ".db-wal"), "the kept log is not the save's own")
        assert(not alert or alert:find(base, 1, true), "the alert does not say where the save is: " .. tostring(alert))
        print(("%s: the save and its log kept together as %s%s"):format(name, names[1],
            alert and ", and the player told" or ""))
    end,
}

--- Infinite energy that runs out while the game is away in the background, where no frame runs: the frame of the
--- return hears of the end, and pays the whole periods of the refill since it in the commit that ends it, as a start
--- after the end would. After any end the energy due since then is paid once.
local PERIODS_AWAY = 10

--- Moves the clock to `periods` periods of `period` seconds past the end of infinite energy, given in ticks.
local function skip_past(ends, periods, period)
    skip_time((ends - Clock.UtcNow.Ticks) / TICKS_PER_SECOND + periods * period)
end

local function infinite_end_of(before)
    local spent, ends, period = before:match("(%d+) (%d+) (%d+)")
    return tonumber(spent), tonumber(ends), tonumber(period)
end

flows.energy_infinite_end = {
    prepare = function()
        start_on_main()
        local energy = wallet.player().EnergyHandler
        wallet.set("Energy", energy.EnergyCap - 60)
        energy:AddInfiniteEnergyTime(DAY)
        return ("%d %d %d"):format(wallet.get("Energy"), energy.InfEnergyTimer.FinishTime.Ticks,
            energy:GetEnergyFillTime())
    end,
    play = function(before)
        local _, ends, period = infinite_end_of(before)
        start_on_main()
        wait(1)
        count_writes()
        skip_past(ends, PERIODS_AWAY + 0.25, period)
        wait(2)
    end,
    check = function(before)
        local spent, ends, period = infinite_end_of(before)
        -- Half a period later: a start after an end before the commit pays the same whole periods, and the refill that
        -- the return began has not come round yet.
        skip_past(ends, PERIODS_AWAY + 0.5, period)
        start_checked()
        local energy = wallet.player().EnergyHandler
        wallet.expect("Energy", spent + PERIODS_AWAY)
        assert(not energy.InfiniteEnergy and energy.EnergyTimer.IsActive, "the refill did not take over")
        soft_restart()
        start_on_main()
        wallet.expect("Energy", spent + PERIODS_AWAY)
        print(("%s: %d units since the end paid once"):format(name, PERIODS_AWAY))
    end,
}

--- A merge after the merge tournament's join, posted to its match: the post's queue on the match and its points on
--- their way are one write, so a start after any end finds the service holding the points once with the run counting
--- them once, or neither. The service's own store says what it holds.
local MATCH_POST = 20

--- The player's score that the service's own store holds for the tournaments of `event`.
local function service_score(event)
    local store = services_store() .. "/services.db"
    local query = io.popen(([[sqlite3 -cmd '.timeout 5000' '%s' "SELECT COALESCE(SUM(m.score), 0)
        FROM gameon_matches m JOIN gameon_tournaments t ON t.id = m.tournament
        WHERE t.event_type = '%s' AND m.player IN (SELECT player FROM gameon_sessions)"]]):format(store, event))
    local held = tonumber(query:read("a"))
    query:close()
    return held
end

local function match_score_state()
    local info = game.event("event_tournament")
    return ("%d %d"):format(service_score("event_tournament"), info.GameEventTournament:GetComplededActivitiesCount())
end

--- Starts, checked or not, in the tournament joined.
local function start_joined(checked)
    real_time()
    if checked then
        start_checked()
        game.wait_for_scene("main_screen")
    else
        start_on_main()
    end
    local info = game.event("event_tournament")
    wait_until(function() return info.State == EventState.Started end, 20, "the tournament joined")
    return info
end

flows.match_score = {
    prepare = function()
        real_time()
        start_on_main()
        local player = game.service("Game.IPlayerGame")
        player.Level = math.max(player.Level, 4)
        local info = game.event("event_tournament")
        wait_until(function() return info.State == EventState.Active end, 20, "the tournament offered")
        game.close_windows()
        local runtime = info.GameEventTournament
        runtime:PostScore(runtime.MinScoreToJoin, function() end)
        runtime:OpenJoinWindow()
        find("WinTournamentJoin")
        wait(0.5)
        tap("WinTournamentJoin/Ok")
        wait_until(function() return info.State == EventState.Started end, 20, "the tournament joined")
        game.close_windows()
        wait(4)
        return match_score_state()
    end,
    play = function()
        local runtime = start_joined(false).GameEventTournament
        -- What the start sends again is answered before the post.
        wait(4)
        game.close_windows()
        local answered
        count_writes()
        runtime:PostScore(MATCH_POST, function(result) answered = result end)
        wait_until(function() return answered end, 20, "the post's answer")
        wait(1)
        saves.signal(file .. ".after", match_score_state())
    end,
    check = function(before)
        start_joined(true)
        -- A post that was on its way goes out again with the match's queue at the start.
        local after = saves.read(file .. ".after")
        local now
        for _ = 1, 40 do
            now = match_score_state()
            if now == before or now == after then
                break
            end
            wait(0.5)
        end
        wait(2)
        now = match_score_state()
        expect_before_or_after(now, before, "post")
        print(("%s: %s"):format(name, now == before and "not posted" or "posted once, and counted once"))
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

--- A bubble left to run out on the main board: its item turns into the timeout coin in one commit with the mark that
--- the coin has been seen, so the next start finds the bubble as it was or the coin, never both nor neither.
flows.board_bubble_runs_out = board_flow(make_bubble, function()
    local bubble = board.find("(b3)")[1]
    skip_time(61)
    wait_until(function() return board.at(bubble) == "coin1" end, 5, "the bubble to run out")
end)

--- The lessons of the shed's first visit: the step on the main screen's tile, then the panel's tasks, its hint button
--- and, once the key is in it, the bag. Each is completed by one write, so whatever the end, the next start shows
--- only those that were left, in their order, each pointing at something on the screen, and the shed's visit can be
--- finished through them; none is recorded twice.
local SHED_LESSONS = { "search", "search_tasks", "search_hint", "search_bag" }

local function expect_lesson_on_screen(step)
    for _, target in ipairs({ story.expect_step(step) }) do
        assert(is_alive(target) and target.ActiveInHierarchy, step .. " points at nothing")
    end
end

flows.search_lessons = {
    prepare = function()
        start_on_main()
        home.play_up_to(5)
        home.come_back()
        story.expect_step("search")
        return ""
    end,
    play = function()
        start_on_main()
        count_writes()
        story.expect_step("search")
        tap("main_screen/Search")
        game.wait_for_scene(search.SCENE)
        for _, step in ipairs({ "search_tasks", "search_hint" }) do
            expect_lesson_on_screen(step)
            tap("tutorial_popup")
        end
        wait(1)
        tap(search.point(search.item(search.KEY)))
        expect_lesson_on_screen("search_bag")
        tap("tutorial_popup")
        wait(1)
    end,
    check = function()
        start_checked()
        game.wait_for_scene("main_screen")
        local tutorial = story.tutorial()
        local left = {}
        for _, step in ipairs(SHED_LESSONS) do
            if not tutorial:IsCompleted(step) then
                left[#left + 1] = step
            end
        end
        local shown = {}
        local stop = after_each_frame(function()
            local step = story.step()
            if step and step ~= shown[#shown] then
                shown[#shown + 1] = step
            end
        end)
        if left[1] == "search" then
            expect_lesson_on_screen("search")
        end
        search.enter()
        for _ = 1, 10 do
            local step = story.step()
            if step then
                expect_lesson_on_screen(step)
                tap("tutorial_popup")
                wait(0.5)
            elseif search.item(search.KEY).Active and not tutorial:IsCompleted("search_bag") then
                tap(search.point(search.item(search.KEY)))
                wait(0.5)
            else
                wait(0.5)
            end
        end
        stop()
        board.expect_equal(table.concat(shown, " "), table.concat(left, " "))
        for _, step in ipairs(SHED_LESSONS) do
            local rows = saves.query(("SELECT COUNT(*) FROM tutorial WHERE name = '%s'"):format(step))
            board.expect_equal(step .. " " .. rows, step .. " 1")
        end
        print(("%s: the lessons left (%s) came back in their order, and each is recorded once"):format(name,
            #left > 0 and table.concat(left, " ") or "none"))
    end,
}

--- The end of the first level with its story: the last order handed over, the conversation that it brings on the
--- board, and the level's reward taken. Whatever the end, the next start pays the order and the reward once, and the
--- conversation comes once more exactly when it had not been seen: on the board, or on the main screen, made up for
--- before the next level.
local FIRST_LEVEL_END = 3

local function level_end_state()
    return ("level=%d gold=%d stars=%d"):format(board.player().Level, board.balance("Gold"), board.balance("Stars"))
end

flows.level_end_story = {
    prepare = function()
        start_on_main()
        -- The opening conversation has been seen, the end of the first level's not.
        DataAccess.Instance:GlobalValueSet("story_progress", FIRST_LEVEL_END - 1)
        board.open()
        local tasks = board.tasks()
        for position = 1, #tasks - 1 do
            board.arrange { [31] = tasks[position] }
            board.tap(board.task(tasks[position]))
        end
        board.arrange { [31] = tasks[#tasks] }
        return tasks[#tasks]
    end,
    play = function(last)
        start_on_main()
        board.open()
        count_writes()
        board.tap(board.task(last))
        story.read()
        find("WinLevelCompleted")
        wait(1)
        board.claim()
        wait(2)
        saves.signal(file .. ".after", level_end_state())
    end,
    check = function(last)
        local conversations, open = 0, false
        local stop = after_each_frame(function()
            local now = try_find("WinConversation") ~= nil
            conversations = conversations + ((now and not open) and 1 or 0)
            open = now
        end)
        start_checked()
        local seen = DataAccess.Instance:GlobalValueGet("story_progress", 0) >= FIRST_LEVEL_END
        local function read_what_comes(seconds)
            for _ = 1, seconds / 0.25 do
                if try_find("WinConversation") then
                    story.read()
                end
                wait(0.25)
            end
        end
        read_what_comes(2)
        if board.player().Level == 1 then
            board.open()
            if board.tasks()[1] == last then
                board.tap(board.task(last))
            end
            wait_until(function() return try_find("WinConversation") or try_find("WinLevelCompleted") end, 10,
                "the end of the level")
            read_what_comes(1)
            find("WinLevelCompleted")
            wait(1)
            board.claim()
        end
        read_what_comes(3)
        stop()
        board.expect_equal(level_end_state(), saves.read(file .. ".after"))
        board.expect_equal(conversations, seen and 0 or 1)
        board.expect_equal(DataAccess.Instance:GlobalValueGet("story_progress", 0), FIRST_LEVEL_END)
        print(("%s: paid once, and the conversation %s"):format(name,
            seen and "not played again" or "played once more"))
    end,
}

--- A save whose bag has lost the shed's key while the key is off its shelf and the lid still shut, as only damage
--- leaves it: the shed puts the key back on its shelf as it opens, and the key taken again stays in the bag over the
--- damaged count. Every end leaves the key in one place, and the lid still opens.
flows.search_lost_key = {
    prepare = function()
        start_on_main()
        DataAccess.Instance:GlobalValueSet("story_progress", 9)
        home.play_up_to(5)
        home.come_back()
        require("story").read()
        wait(1)
        tap("main_screen/Search")
        game.wait_for_scene(search.SCENE)
        wait(1)
        search.moves_until(search.has_key, 20)
        assert(search.has_key() and search.lid_shut(), "the key is not in the bag: " .. key_state())
        assert(DataRequesterLocal.Instance:ExecuteQuery(
            "UPDATE inventory SET count = -1 WHERE item_name = '" .. search.KEY .. "'"), "the bag's row is whole")
        return ""
    end,
    play = function()
        start_on_main()
        wait(1)
        count_writes()
        search.enter()
        for _ = 1, 5 do
            if search.has_key() then
                break
            end
            local _, make_move = search.move()
            make_move()
        end
        wait(1)
    end,
    check = function()
        start_checked()
        game.wait_for_scene("main_screen")
        wait(1)
        search.enter()
        local text, shelved, bagged, shut = key_state()
        assert(shut and shelved ~= bagged, "the key is not in one place: " .. text)
        open_the_lid(20)
        print(name .. ": the key was in one place (" .. text .. ") and the lid opens")
    end,
}

--- The first start of a new game, which makes the save: an end inside its first switch to the log leaves a journal
--- beside it, which the next start sets aside with the save rather than stop at it at every start to come.
flows.new_save = {
    prepare = function()
        return ""
    end,
    play = function()
        count_writes()
        start_on_main()
    end,
    check = function()
        allow_error("can't be used")
        local folder = data_folder()
        local started, failure = pcall(start_checked)
        local alert = pending_alert()
        if not alert then
            assert(started, failure)
            print(name .. ": the next start plays")
            return
        end
        local kept = alert:match("(" .. folder:gsub("%p", "%%%0") .. "/data%-[%d%-]+%.db)")
        assert(kept and bytes_of(kept), "the alert names no save set aside: " .. alert)
        assert(not bytes_of(folder .. "/data.db") and not bytes_of(folder .. "/data.db-journal"),
            "the save or its journal is left where it was")
        print(name .. ": set aside with its journal, and the player told")
    end,
}

--- A new player's first start, from a folder that holds nothing of the game to the first scene: the save made, the
--- player's id drawn and the consent answered. Whatever step ended it, the next start reaches a playable scene on a
--- sound save, under the id that the settings on the disk held, and asks for the consent only while none is kept there.
flows.first_start = {
    prepare = function()
        -- No frame has run: nothing of the game has been begun.
        return ""
    end,
    play = function()
        count_writes()
        assert(consent_asked(), "a new player is asked for the consent")
        game.start()
        wait(2)
    end,
    check = function()
        local kept_id, answered = player_id(), Settings.GetInt("PrivacyShown") == 1
        assert(consent_asked() ~= answered, answered and "the consent was asked again" or "the consent was not asked")
        game.start()
        saves.expect_intact("")
        assert(player_id() ~= "" and (kept_id == "" or player_id() == kept_id),
            ("the player's id %s became %s"):format(kept_id, player_id()))
        assert(not GameConsent.IsAdsIdAgree, "the advertising id was given without the player's turning it on")
        print(("%s: started whole, %s"):format(name, answered and "the consent kept" or "the consent asked again"))
    end,
}

--- Merge event 1's board paid in diamonds: an emitter run empty and unlocked, and a bubble that a merge left opened.
--- The diamonds and the cell are one commit, as the event energy and the drop are.
flows.event_board_unlock = event_board_flow(function()
    board.set_balance("Diamonds", 50)
    board.arrange { [24] = "bg1" }
    board.tap(24)
    while not board.item(24).Emitter.Locked do
        board.tap(24)
    end
end, function()
    board.tap(24)
    board.tap(board.scene().btnDiamonds)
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

--- Merge event 1's time running out with two stages reached and unpaid: the stages' chests and the end of the run are
--- one commit, so the next start finds the run over with both chests waiting, or still running with none, and then
--- ends it with both, once.
local RUN_STARTED = 2 -- EventState.Started, as the save holds it

local function run_and_chests()
    local line = saves.query([[
        SELECT COALESCE((SELECT JSON_EXTRACT(data, '$._state') FROM game_events WHERE name = 'event_merge1'), 0)
            || ' ' || COALESCE((SELECT JSON_ARRAY_LENGTH(value) FROM g_values WHERE name = 'lootboxes_data'), 0)]])
    local state, waiting = line:match("(%d+) (%d+)")
    return tonumber(state), tonumber(waiting)
end

local function time_out_window()
    wait_until(function() return try_find("WinEventMerge") end, 20, "the window of the run's end")
end

flows.event_board_time_out = {
    prepare = function()
        start_on_main()
        merge_events.reach_two_stages()
        local state, waiting = run_and_chests()
        assert(state == RUN_STARTED and waiting == 0, "the run is not under way with its stages unpaid")
        return ""
    end,
    play = function()
        start_on_main()
        count_writes()
        skip_time(merge_events.DURATION + 1)
        time_out_window()
        local state, waiting = run_and_chests()
        assert(state ~= RUN_STARTED and waiting == EVENT_STAGES, "the run's end paid its stages once")
    end,
    check = function()
        start_checked()
        local state, waiting = run_and_chests()
        local ended = state ~= RUN_STARTED
        assert(waiting == (ended and EVENT_STAGES or 0), ("%d chests wait for a run that is %s"):format(waiting,
            ended and "over" or "under way"))
        if not ended then
            time_out_window()
            state, waiting = run_and_chests()
            assert(state ~= RUN_STARTED and waiting == EVENT_STAGES,
                ("the run's end at the next start left %d chests"):format(waiting))
        end
        local when = ended and "over before the end" or "over at the next start"
        print(("%s: the run %s, its stages paid once"):format(name, when))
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

--- An order served on the main board while the golden pass runs: the task, its star and the pass's keys that it earns
--- are one commit, so that the next start finds all of them as before the serve or all as after it.
local function served_with_keys()
    local running = assert(pass(), "no golden pass")
    return ("%s; pass keys %d at item %d"):format(board_state(), running.Keys, running.CurItemIndex)
end

flows.board_serve_keys = {
    prepare = function()
        game.start()
        board.open()
        local running = assert(pass(), "no golden pass")
        if running.State == EventState.Inactive then
            running:Activate()
        end
        if running.State == EventState.Active then
            assert(running:Start(), "the golden pass did not start")
        end
        board.arrange { [31] = "b2" }
        board.settle()
        return served_with_keys()
    end,
    play = function(before)
        game.start()
        board.open()
        count_writes()
        for position, key in ipairs(board.tasks()) do
            if key == "b2" then
                make(BoardMove.Serve(31, position - 1))
            end
        end
        board.settle()
        wait(1)
        local after = served_with_keys()
        assert(after ~= before, "the serve changed nothing")
        saves.signal(file .. ".after", after)
    end,
    check = function(before)
        start_checked()
        board.open()
        local now = served_with_keys()
        expect_before_or_after(now, before, "serve")
        print(("%s: %s"):format(name, now == before and "not served, and no keys kept" or "served once, with its keys"))
    end,
}

--- Merge event 1 joined from the window that the main screen shows unasked: the run's start, the event energy filled
--- to its cap and the event energy packs' counters are one commit, found all as before the join or all as after it.
local function joined_state()
    local info = merge_events.info("event_merge1")
    return ("%s, %d starts, %d event energy"):format(tostring(info.State),
        info.StartsNumber, wallet.get("EventEnergy"))
end

flows.event_join = {
    prepare = function()
        start_on_main()
        game.service("Game.IPlayerGame").Level = 3
        assert(merge_events.poll() == merge_events.info("event_merge1"), "merge event 1 is not offered")
        wallet.set("EventEnergy", 0)
        return joined_state()
    end,
    play = function(before)
        start_on_main()
        count_writes()
        merge_events.join(merge_events.info("event_merge1"))
        game.wait_for_scene("event_merge1_ms")
        wait(2)
        local after = joined_state()
        assert(after ~= before, "the join changed nothing")
        saves.signal(file .. ".after", after)
    end,
    check = function(before)
        start_checked()
        game.wait_for_scene("main_screen")
        wait(2)
        local now = joined_state()
        expect_before_or_after(now, before, "join")
        print(("%s: %s"):format(name, now == before and "not joined, and nothing of it kept" or "joined once"))
    end,
}

--- A throw on the dice board, made as the throw button does with a total chosen rather than thrown: its price and
--- total are one commit, and the tile's reward, the lap bonus and the board where the token stops another, so the next
--- start finds the board as before the throw, or as after it, or the throw paid and not walked, which the board walks
--- to the same end for nothing more as it opens.
local dice_board = require("dice_board")

--- The board game's points that count in its tournament: those the service holds and those its match still queues
--- to send, read once no sending is on its way, whose outcome the service alone knows until it is settled.
local function dice_points()
    wait_until(function()
        return tonumber(saves.query([[SELECT COUNT(*) FROM g_values
            WHERE name = 'tournament_event_boardgame' AND JSON_EXTRACT(value, '$.unsure') IS NOT NULL]])) == 0
    end, 30, "the score on its way settled")
    local queued = saves.query([[SELECT COALESCE(SUM(queued.value), 0)
        FROM g_values, JSON_EACH(g_values.value, '$.scoresToSubmit') AS queued
        WHERE g_values.name = 'tournament_event_boardgame']])
    return service_score("event_boardgame") + tonumber(queued)
end

--- What the throws pay and cost, as the save holds it: the currencies, the boxes, the tickets, the board and the
--- tournament's points.
local function dice_state()
    return "points=" .. dice_points() .. " " .. saves.query([[
        SELECT COALESCE(GROUP_CONCAT(line, ' '), '') AS state FROM (
            SELECT name || '=' || value AS line FROM g_values
                WHERE name IN ('gold', 'diamonds', 'energy', 'lootboxes_data')
            UNION ALL SELECT 'cards=' || COUNT(*) FROM collection_items
            UNION ALL SELECT 'tickets=' || JSON_EXTRACT(data, '$._tickets') || ' board='
                || COALESCE(JSON_EXTRACT(data, '$._customData.ms_data'), '') FROM game_events
                WHERE name = 'event_boardgame'
            ORDER BY line)]])
end

--- The saved board's `field`, or nil.
local function dice_board_field(field)
    local value = saves.query(([[
        SELECT COALESCE(JSON_EXTRACT(JSON_EXTRACT(data, '$._customData.ms_data'), '$.%s'), '') FROM game_events
            WHERE name = 'event_boardgame']]):format(field))
    return tonumber(value)
end

--- From the start tile, the totals of `lead_in` thrown before the flow, then one of `steps`, which pays `amount` of
--- `currency`, or without a currency a box of cards, and costs the price unless the board holds a free throw. With
--- `lap`, the throw passes the start and takes the lap bonus, whose next target is then the `lap`th.
local function dice_flow(throw)
    return {
        prepare = function()
            local event = dice_board.join(#throw.lead_in + 2)
            local screen = dice_board.open(event)
            for _, steps in ipairs(throw.lead_in) do
                dice_board.walk(screen, steps)
            end
            assert(screen.FlagFreeRoll == (throw.free or false), "the lead-in left the wrong kind of throw")
            return dice_state()
        end,
        play = function(before)
            start_on_main()
            local event, screen = dice_board.enter()
            local tickets, balance = event.Tickets, throw.currency and wallet.get(throw.currency)
            local cards = saves.query("SELECT COUNT(*) FROM collection_items")
            local lap = dice_board_field("lapIdx")
            count_writes()
            dice_board.walk(screen, throw.steps)
            wait(1)
            assert(event.Tickets == (throw.free and tickets or tickets - event.RollPrice), "the price is paid once")
            if throw.currency then
                wallet.expect(throw.currency, balance + throw.amount)
            else
                assert(saves.query("SELECT COUNT(*) FROM collection_items") ~= cards, "the box of cards")
            end
            assert(dice_board_field("lapIdx") == (throw.lap or lap), "the lap bonus")
            local after = dice_state()
            assert(after ~= before, "the throw changed nothing")
            saves.signal(file .. ".after", after)
        end,
        check = function(before)
            start_checked()
            game.wait_for_scene("main_screen")
            wait(2)
            -- A box of cards that the throw queued and the end left unclaimed opens at the start.
            if game.scene() == chests.SCENE then
                chests.claim_to_main()
            end
            local cut_short = (dice_board_field("throw") or 0) > 0
            local _, screen = dice_board.enter()
            if cut_short then
                -- The board walks a throw that was paid and cut short as it opens.
                wait_until(function() return not screen.Moving and (dice_board_field("throw") or 0) == 0 end, 30,
                    "the paid throw's end")
                dice_board.after_move()
            end
            local now = dice_state()
            expect_before_or_after(now, before, "throw")
            print(("%s: %s"):format(name, now == before and "not thrown, and nothing paid"
                or cut_short and "paid once, and walked to its end at the next start" or "thrown and paid once"))
        end,
    }
end

--- Lands on a tile of diamonds.
flows.dice_cell_reward = dice_flow { lead_in = {}, steps = 7, currency = "Diamonds", amount = 1 }
--- Passes the start as the lap's target is reached, and lands on a tile of gold.
flows.dice_lap_bonus = dice_flow { lead_in = { 11, 12, 5, 11, 12 }, steps = 6, currency = "Gold", amount = 20, lap = 1 }
--- The free throw that a tile gave, which costs no tickets and is used up.
flows.dice_free_throw = dice_flow { lead_in = { 9 }, free = true, steps = 3, currency = "Gold", amount = 50 }
--- A tile of diamonds under the boost that a tile gave, which pays it three times over and is used up.
flows.dice_boosted_reward = dice_flow { lead_in = { 4 }, steps = 3, currency = "Diamonds", amount = 3 }
--- Lands on a tile of cards, whose box is queued with the move and claimed.
flows.dice_card_box = dice_flow { lead_in = { 2 }, steps = 12 }

local flow = assert(flows[name], "unknown flow " .. tostring(name))
local function finish()
    if not flow.ends_in_order then
        os.exit(true)
    end
end

if role == "prepare" then
    saves.signal(file, flow.prepare())
    finish()
elseif role == "play" then
    flow.play(saves.read(file))
    print(("%s: %d writes"):format(name, writes_counted()))
    finish()
elseif role == "check" then
    flow.check(saves.read(file), args[4] == "charged")
    finish()
else
    error("unknown role " .. tostring(role))
end
