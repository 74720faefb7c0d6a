-- The offers' handler runs its script as it is made; the start stops there.
local Container = import("OrvelEngine.Container")
local OffersHandler = import("Game.Marketing.Offers.OffersHandler")

function extern_OnInit()
    Container.Register("Game.Marketing.Offers.IOffersHandler", OffersHandler())
end
