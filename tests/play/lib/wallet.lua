-- The player's balances. A currency is given by its enumerator's name: `wallet.get("Gold")`.
local CurrencyType = import("Game.CurrencyType")
local game = require("game")

local wallet = {}

function wallet.player()
    return game.service("Game.IPlayerGame")
end

function wallet.get(currency)
    return wallet.player():GetCurrencyValue(CurrencyType[currency])
end

function wallet.set(currency, balance)
    assert(wallet.player():ModifyCurrency(CurrencyType[currency], balance - wallet.get(currency)))
end

function wallet.expect(currency, balance)
    local actual = wallet.get(currency)
    if actual ~= balance then
        error(("%s is %d, not %d"):format(currency, actual, balance), 2)
    end
end

return wallet
