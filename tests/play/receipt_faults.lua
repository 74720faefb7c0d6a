-- services
-- Packs bought while the services answer their receipts badly: each pack pays once whatever the check says, only a
-- verdict of "Passed" records the purchase, each receipt is sent once or, refused for a revoked token, once more after
-- the renewal, and the next purchase is not held up.
local Settings = import("Platform.Settings")
local game = require("game")
local wallet = require("wallet")

local function sent()
    local count = 0
    for _, entry in ipairs(services_journal()) do
        if entry.method == "POST" and entry.target:find("/prod/purchase/make", 1, true) then
            count = count + 1
        end
    end
    return count
end

real_time()
game.start()
game.wait_for_scene("main_screen")
game.close_windows()
local bank = game.service("Game.Bank.IBankManager")
wait_until(function() return bank.Initialized end, 20, "the store")
wait(2)
Settings.SetString("TestStoreAnswer", "Buy")
allow_error("AuthServiceValidationRequest: ")
allow_error("AuthService: ")
allow_error("JSON deserialization exception")

local cases = {
    { "a server error", "error,status=500,path=/prod/purchase", false },
    { "a duplicate", "verdict,text=DuplicatedTransaction", false },
    { "an empty answer", "reply,body=empty,path=/prod/purchase", false },
    { "a refused connection", "refuse,path=/prod/purchase", false },
    { "a cut answer", "cut,path=/prod/purchase", false },
    { "a late verdict", "stall,seconds=8,path=/prod/purchase", true },
    { "a revoked token", "revoke", true },
    { "a plain verdict", nil, true },
}
for _, case in ipairs(cases) do
    local name, switch, records = case[1], case[2], case[3]
    local diamonds, recorded, receipts = wallet.get("Diamonds"), bank.PurchasesCount, sent()
    if switch then
        services_switch(switch)
    end
    assert(bank:Purchase("diamonds_1"), name .. ": the purchase begins")
    wait_until(function() return wallet.get("Diamonds") >= diamonds + 80 end, 20, name .. ": the pack")
    wait_until(function() return sent() > receipts end, 20, name .. ": the receipt")
    if records then
        wait_until(function() return bank.PurchasesCount > recorded end, 30, name .. ": the record")
    end
    wait(3)
    wallet.expect("Diamonds", diamonds + 80)
    local again = switch == "revoke" and 1 or 0
    assert(sent() == receipts + 1 + again, ("%s: the receipt went %d times"):format(name, sent() - receipts))
    local now = bank.PurchasesCount
    assert(now == recorded + (records and 1 or 0), ("%s: %d purchases recorded, not %d"):format(name, now - recorded,
        records and 1 or 0))
    services_clear()
    print("ok: " .. name)
end
Settings.DeleteKey("TestStoreAnswer")
