-- The check of store receipts with the game's backend. It comes before the bank, which starts the payments.
local Container = import("OrvelEngine.Container")
local ValidationRequestProvider = import("Game.Bank.ValidationRequestProvider")

local payments = {}

function payments.OnInit()
    Container.Register("OrvelEngine.PaymentSystem.Validation.IValidationRequestProvider", ValidationRequestProvider())
end

return payments
