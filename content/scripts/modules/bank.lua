-- The shop. It reads its catalogue, starts the payments and registers the store's products; the merge item shop in it
-- needs the main game's storage, and the receipts' check must be registered first.
local BankManager = import("Game.Bank.BankManager")
local Container = import("OrvelEngine.Container")

local bank = {}

function bank.OnInit()
    Container.Register("Game.Bank.IBankManager", BankManager())
end

return bank
