-- The buyer of tests/kills/purchase_run.
--
--   buy SKU CURRENCY SIGNAL   buys at the test store, and once the store has recorded the purchase but before the game
--                             has heard of it writes the balance of CURRENCY before it to SIGNAL and hangs, to be
--                             killed there
--   tap SKU CURRENCY SIGNAL   the same with a tap on the store's sheet, hanging a frame later, once the game has taken
--                             the store's answer
--   deal CURRENCY SIGNAL      as buy, for the single-pack special offer bought through its window's button
--   collect CURRENCY AMOUNT SIGNAL
--                             starts on the same data folder and expects the balance that SIGNAL holds raised by
--                             AMOUNT, once, by the time the bank reports ready
package.path = package.path .. ";" .. package.path:match("^[^?]*") .. "../play/lib/?.lua"

local Settings = import("Platform.Settings")
local game = require("game")
local saves = require("saves")
local wallet = require("wallet")

local role = args[1]

local function bank()
    return game.service("Game.Bank.IBankManager")
end

--- From the frame in which the test store logs the purchase, and `late` frames after it, signals the balance before
--- the purchase and hangs. The store answers the game a frame after it has written the purchase down, so with `late`
--- 0 the game has paid nothing yet; with 1 it has taken the store's answer. Gives the check, to call between frames.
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
    local offers = game.service("Game.Marketing.Offers.IOffersHandler")
    offers.Active = true
    game.service("Game.IPlayerGame").Level = 4
    -- The golden pass comes with level 4 too.
    require("home").start_pass()
    wait_until(function() return offers.CurrentOffer end, 10, "the offer")
    wait(1)
    if not try_find("WinOffer1") then
        tap("main_screen/SpecialOffer")
    end
    find("WinOffer1/Ok")
    wait(1)
    Settings.SetString("TestStoreAnswer", "Buy")
    hang_after_record(file, balance_of(currency), 0)
    tap("WinOffer1/Ok")
    wait(1)
    error("the buyer did not hang")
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
