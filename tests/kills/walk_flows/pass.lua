-- The walk's flows of the golden pass: its rewards claimed, a chest among them, and the pass bought as its run ends or
-- settled by the store while the game is closed.
local EventState = import("OrvelEngine.GameEvents.EventState")
local Settings = import("Platform.Settings")
local chests = require("chests")
local game = require("game")
local home = require("home")
local saves = require("saves")
local wallet = require("wallet")
local kit = require("walk_flows.kit")

local name, DAY, bank, start_on_main = kit.name, kit.DAY, kit.bank, kit.start_on_main
local start_with_bank, pass, start_checked_on_main = kit.start_with_bank, kit.pass, kit.start_checked_on_main
local balances, start_checked_past_chest, numbers_in = kit.balances, kit.start_checked_past_chest, kit.numbers_in

local flows = {}

--- The golden pass, started with its first item reached, and bought.
local FIRST_GOLD, FIRST_DIAMONDS = 50, 10

local function claimed(paid)
    return pass().ItemsState[paid and 2 or 1][1] == 1
end

--- The pass started, after `start`, at level 4 with `keys` collected.
local function started_pass(start, keys)
    start()
    game.service("Game.IPlayerGame").Level = 4
    home.start_pass()
    pass():AddKeys(keys)
end

--- The same on the main screen, with its golden track bought.
local function bought_pass(keys)
    started_pass(start_on_main, keys)
    pass():Purchase()
end

flows.pass_claims = {
    prepare = function()
        bought_pass(5)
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
        start_checked_on_main(1)
        local free, paid = claimed(false), claimed(true)
        wallet.expect("Gold", tonumber(gold) + (free and FIRST_GOLD or 0))
        wallet.expect("Diamonds", tonumber(diamonds) + (paid and FIRST_DIAMONDS or 0))
        print(("%s: free reward %s, golden %s, each paid with its mark"):format(name, free and "claimed" or "not",
            paid and "claimed" or "not"))
    end,
}

--- The copies of all cards and the gold, as "cards gold".
local function cards_and_gold()
    local cards = saves.query("SELECT COALESCE(SUM(JSON_EXTRACT(data, '$._quantity')), 0) FROM collection_items")
    return ("%d %d"):format(tonumber(cards), wallet.get("Gold"))
end

--- The golden reward of the track's second item, a small chest of two cards and 10 to 20 gold, claimed from the track's
--- window: the window closes, the chest opens in its close-up, and its cards are claimed there.
flows.pass_chest_claim = {
    prepare = function()
        bought_pass(13)
        return cards_and_gold()
    end,
    play = function()
        start_on_main()
        -- The merge event's offer that the main screen shows would cover the close-up.
        wait(1)
        game.close_windows()
        count_writes()
        assert(pass():ClaimItem(1, true))
        chests.wait_for("the golden chest")
        wait(1)
        chests.claim_all()
        wait(1)
    end,
    check = function(before)
        local cards, gold = numbers_in(before)
        start_checked_past_chest()
        assert(#chests.manager().Queued == 0, "a chest still waits")
        local now_cards, now_gold = numbers_in(cards_and_gold())
        local added_cards, added_gold = now_cards - cards, now_gold - gold
        if pass().ItemsState[2][2] ~= 1 then
            assert(added_cards == 0 and added_gold == 0, ("unclaimed, yet %d cards and %d gold were paid"):format(
                added_cards, added_gold))
            print(name .. ": the golden chest was not claimed, and nothing was paid")
            return
        end
        -- A card that cannot be drawn yet is paid as 15 gold.
        local paid = added_gold - 10 - 15 * (2 - added_cards)
        assert(added_cards >= 0 and added_cards <= 2 and paid >= 0 and paid <= 10,
            ("claimed, and %d cards and %d gold were paid"):format(added_cards, added_gold))
        print(name .. ": the golden chest was claimed and paid once")
    end,
}

--- The golden pass's run, two items reached and nothing claimed, ended while the game was closed: the next start pays
--- each reached free reward in the commit that ends the run.
flows.pass_ended_closed = {
    prepare = function()
        started_pass(start_on_main, 13)
        return balances()
    end,
    play = function()
        skip_time(7 * DAY + 120)
        count_writes()
        start_on_main()
        wait(2)
    end,
    check = function(before)
        local gold = numbers_in(before)
        start_checked_on_main(2)
        game.close_windows()
        assert(pass().State == EventState.Inactive, "the run did not end")
        assert(claimed(false), "the first free reward is not marked")
        wallet.expect("Gold", gold + FIRST_GOLD)
        print(name .. ": the run's reached rewards were paid once by the start that ended it")
    end,
}

--- The golden pass bought at the store in the last seconds of its run, which ends before the store settles it.
flows.pass_at_end = {
    prepare = function()
        started_pass(start_with_bank, 23)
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
        start_checked_on_main()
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
            start_checked_on_main()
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

return flows
