-- The special offers. The handler comes after the bank, whose best deals it sells, and looks for an offer each time
-- the store becomes ready.
local Container = import("OrvelEngine.Container")
local OffersHandler = import("Game.Marketing.Offers.OffersHandler")

local HANDLER = "Game.Marketing.Offers.IOffersHandler"

local offers = {}

local function handler()
    local found, instance = Container.TryGet(HANDLER)
    return found and instance or nil
end

function offers.OnInit()
    Container.Register(HANDLER, OffersHandler())
end

function offers.OnGameInitialized()
    local found, bank = Container.TryGet("Game.Bank.IBankManager")
    if not found then
        return
    end
    bank.OnStoreInitCompleted:AddListener(function(ready)
        local current = handler()
        if ready and current and not (current.CurrentOffer and not current.CurrentOffer.Expired) then
            current:UpdateOffer()
        end
    end)
end

--- Shows the running offer after a level, when it wants to be shown then and nothing else is open.
function offers.show_at_level_end()
    local current = handler()
    local offer = current and current.CurrentOffer
    if offer and not offer.Expired and offer.ShowOnLevelEnd
        and not Container.Get("OrvelEngine.Windows.IWindowsManager"):IsModalWindowOpened() then
        offer:Show()
    end
end

return offers
