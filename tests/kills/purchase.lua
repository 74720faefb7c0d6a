-- The buyer of tests/kills/purchase_run.
--
--   buy SKU CURRENCY SIGNAL   buys at the test store, and once the store has recorded the purchase but before the game
--                             has heard of it writes the balance of CURRENCY before it to SIGNAL and hangs, to be
--                             killed there
--   tap SKU CURRENCY SIGNAL   the same with a tap on the store's sheet, hanging a frame later, once the game has taken
--                             the store's answer
--   deal CURRENCY SIGNAL      as buy, for the single-pack special offer bought through its window's button
--   sheet SKU CURRENCY SIGNAL asks the test store for the purchase, and once its sheet is up and nothing is recorded
--                             yet writes the balance of CURRENCY to SIGNAL and hangs
--   granted SKU CURRENCY SIGNAL
--                             buys at the test store and hangs in the frame that paid the reward, after writing the
--                             balance before it to SIGNAL
--   committed SKU CURRENCY SIGNAL
--                             the same, hanging at the commit that paid the reward, before any other write
--   validating SKU CURRENCY SIGNAL
--                             with the local services, buys and writes the balance before it to SIGNAL while the
--                             services still hold the receipt's check back, then plays on
--   collect CURRENCY AMOUNT SIGNAL
--                             starts on the same data folder and expects the balance that SIGNAL holds raised by
--                             AMOUNT, once, by the time the bank reports ready
--   again SKU CURRENCY AMOUNT SIGNAL
--                             the same with AMOUNT 0, and then buys again, which pays AMOUNT once
--   checked SKU CURRENCY AMOUNT SIGNAL
--                             with the local services, as collect, and then waits for the receipt's check to go
--                             through once
package.path = package.path .. ";" .. package.path:match("^[^?]*") .. "../play/lib/?.lua"

local Settings = import("Platform.Settings")
local game = require("game")
local saves = require("saves")
local wallet = require("wallet")

local role = args[1]

local function bank()
    return game.service("Game.Bank.IBankManager")
end

--- Waits, with the game's thread held, until the test store's file beside the case's data folder holds a purchase:
--- the store writes it down on a thread of its own and answers the game only after, on the game's thread.
local function wait_for_store_record(file)
    local store_file = file:gsub("%.signal$", "") .. "-test-store/purchases.json"
    local deadline = os.time() + 20
    while os.time() < deadline do
        local stored = io.open(store_file)
        if stored then
            local text = stored:read("a")
            stored:close()
            if text:find('"sku"', 1, true) then
                return
            end
        end
    end
    error("the test store never wrote the purchase down")
end

--- From the frame in which the test store logs the purchase, and `late` frames after it, signals the balance before
--- the purchase and hangs. The store answers the game once the purchase is on the disk, a frame or more later, so
--- with `late` 0 the game has paid nothing yet, and the signal waits for the store's record; with 1 it has taken the
--- store's answer. Gives the check, to call between frames.
local function hang_after_record(file, balances, late)
    local paid = balances()
    local seen
    local function check()
        if seen then
            seen = seen + 1
        elseif log_count("(nothing is charged)") == 1 then
            seen = 0
        end
        if not seen or seen < late then
            return
        end
        if late == 0 then
            assert(balances() == paid, "the reward came in the frame of the store's answer")
            wait_for_store_record(file)
        end
        saves.signal(file, paid)
        while true do
        end
    end
    after_each_frame(check)
    return check
end

--- The balances when the bank first reports ready, and again three seconds later.
local function balances_at_ready(balances)
    local at_ready
    after_each_frame(function()
        local shop = bank()
        if at_ready == nil and shop and shop.Initialized then
            at_ready = balances()
        end
    end)
    game.start()
    saves.expect_intact("")
    wait_until(function() return at_ready end, 20, "the bank to report ready")
    wait(3)
    return at_ready, balances()
end

local function balance_of(currency)
    return function() return tostring(wallet.get(currency)) end
end

if role == "buy" or role == "tap" then
    local sku, currency, file = args[2], args[3], args[4]
    game.start()
    game.wait_for_scene("main_screen")
    wait_until(function() return bank().Initialized end, 20, "the store")
    if role == "buy" then
        Settings.SetString("TestStoreAnswer", "Buy")
        local check = hang_after_record(file, balance_of(currency), 0)
        -- Answered by the setting, the store records the purchase at once, and answers in the next frame.
        assert(bank():Purchase(sku))
        check()
    else
        assert(bank():Purchase(sku))
        find("TestStoreSheet/Buy")
        wait(1)
        hang_after_record(file, balance_of(currency), 1)
        tap("TestStoreSheet/Buy")
        wait(1)
    end
    error("the buyer did not hang")
elseif role == "deal" then
    local currency, file = args[2], args[3]
    game.start()
    game.wait_for_scene("main_screen")
    wait_until(function() return bank().Initialized end, 20, "the store")
    require("offers").open_first_window()
    Settings.SetString("TestStoreAnswer", "Buy")
    hang_after_record(file, balance_of(currency), 0)
    tap("WinOffer1/Ok")
    wait(1)
    error("the buyer did not hang")
elseif role == "sheet" or role == "granted" or role == "committed" or role == "validating" then
    local sku, currency, file = args[2], args[3], args[4]
    game.start()
    game.wait_for_scene("main_screen")
    wait_until(function() return bank().Initialized end, 20, "the store")
    local balance = balance_of(currency)
    local paid = balance()
    if role == "sheet" then
        assert(bank():Purchase(sku))
        find("TestStoreSheet/Buy")
        wait(1)
        assert(log_count("(nothing is charged)") == 0, "the store recorded a purchase that nobody made")
        saves.signal(file, paid)
        while true do
        end
    end
    Settings.SetString("TestStoreAnswer", "Buy")
    local function hang_once_paid()
        if balance() ~= paid then
            saves.signal(file, paid)
            while true do
            end
        end
    end
    if role == "committed" then
        -- At the commit that pays the reward, before the game writes anything more: its record, the receipt's queue
        -- and the store's consume are still to come.
        import("OrvelEngine.DataRequesterLocal").Instance.OnCommitted:AddListener(hang_once_paid)
    elseif role == "granted" then
        after_each_frame(hang_once_paid)
    else
        -- The services hold the check of the receipt back for longer than the buyer lives.
        services_switch("stall,seconds=60,path=/prod/purchase/make")
    end
    assert(bank():Purchase(sku))
    wait_until(function() return balance() ~= paid end, 10, "the reward")
    wait(0.5)
    saves.signal(file, paid)
    while true do
        wait(0.05)
    end
elseif role == "again" then
    local sku, currency, amount, file = args[2], args[3], tonumber(args[4]), args[5]
    local expected = saves.read(file)
    local at_ready, later = balances_at_ready(balance_of(currency))
    assert(at_ready == expected and later == expected, ("%s is %s, not %s: paid for a purchase never made"):format(
        currency, later, expected))
    Settings.SetString("TestStoreAnswer", "Buy")
    assert(bank():Purchase(sku), "the store takes no purchase after the one that was cut short")
    wait(3)
    local bought = tostring(tonumber(expected) + amount)
    assert(balance_of(currency)() == bought, ("%s is %s after buying again, not %s"):format(currency,
        balance_of(currency)(), bought))
    print(("%s paid nothing for the cut purchase, and once for the next"):format(currency))
elseif role == "checked" then
    local currency, amount, file = args[3], tonumber(args[4]), args[5]
    local expected = tostring(tonumber(saves.read(file)) + amount)
    local at_ready = balances_at_ready(balance_of(currency))
    assert(at_ready == expected, ("%s at ready is %s, not %s"):format(currency, at_ready, expected))
    local function checks()
        local count = 0
        for _, request in ipairs(services_journal()) do
            if request.target:find("/prod/purchase/make", 1, true) and request.status == 200 then
                count = count + 1
            end
        end
        return count
    end
    wait_until(function() return checks() == 1 end, 20, "the receipt's check")
    wait(3)
    assert(checks() == 1, "the receipt was checked again")
    assert(balance_of(currency)() == expected, ("%s later is %s, not %s"):format(currency, balance_of(currency)(),
        expected))
    print(("%s paid once, and its receipt checked once"):format(currency))
elseif role == "collect" then
    local currency, amount, file = args[2], tonumber(args[3]), args[4]
    local expected = tostring(tonumber(saves.read(file)) + amount)
    local at_ready, later = balances_at_ready(balance_of(currency))
    assert(at_ready == expected, ("%s at ready is %s, not %s"):format(currency, at_ready, expected))
    assert(later == expected, ("%s later is %s, not %s: paid twice"):format(currency, later, expected))
    print(("%s paid once before the bank was ready"):format(currency))
else
    error("unknown role " .. tostring(role))
end
