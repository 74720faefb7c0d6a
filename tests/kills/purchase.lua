-- The buyer of tests/kills/purchase_run.
--
--   buy SKU CURRENCY SIGNAL   buys at the test store, and once the store has recorded the purchase but before the game
--                             has heard of it writes the balance of CURRENCY to SIGNAL and hangs, to be killed there
--   collect CURRENCY AMOUNT SIGNAL
--                             starts on the same data folder and expects the balance that SIGNAL holds raised by
--                             AMOUNT, once, by the time the bank reports ready
package.path = package.path .. ";" .. package.path:match("^[^?]*") .. "../play/lib/?.lua"

local Settings = import("Platform.Settings")
local game = require("game")
local wallet = require("wallet")

local role = args[1]

local function bank()
    return game.service("Game.Bank.IBankManager")
end

--- Writes the text whole before the killer can read it.
local function signal(file, text)
    local out = assert(io.open(file .. ".part", "w"))
    out:write(text)
    out:close()
    assert(os.rename(file .. ".part", file))
end

local function read(file)
    local input = assert(io.open(file))
    local text = input:read("a")
    input:close()
    return text
end

--- Runs frames until the test store has logged the purchase, then signals and hangs. The store answers the game a frame
--- after it has written the purchase down, so between those frames the game has paid nothing yet.
local function hang_once_recorded(file, balances)
    local paid = balances()
    wait_until(function() return log_count("(nothing is charged)") == 1 end, 20, "the test store to record it")
    assert(balances() == paid, "the reward came in the frame of the store's answer")
    signal(file, paid)
    while true do
    end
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

if role == "buy" then
    local sku, currency, file = args[2], args[3], args[4]
    game.start()
    game.wait_for_scene("main_screen")
    Settings.SetString("TestStoreAnswer", "Buy")
    wait_until(function() return bank().Initialized end, 20, "the store")
    assert(bank():Purchase(sku))
    hang_once_recorded(file, balance_of(currency))
elseif role == "collect" then
    local currency, amount, file = args[2], tonumber(args[3]), args[4]
    local expected = tostring(tonumber(read(file)) + amount)
    local at_ready, later = balances_at_ready(balance_of(currency))
    assert(at_ready == expected, ("%s at ready is %s, not %s"):format(currency, at_ready, expected))
    assert(later == expected, ("%s later is %s, not %s: paid twice"):format(currency, later, expected))
    print(("%s paid once before the bank was ready"):format(currency))
else
    error("unknown role " .. tostring(role))
end
