-- Which special offer comes next. The offers handler runs this script with itself as `this` and asks
-- extern_TryGetAvailableOfferInfo whenever it looks for an offer: from level 4, a single pack and a choice of three
-- packs take turns, each for two hours, with a rest after each one. A pack is sold as the bank's best deal of its
-- "Sku"; "SkuOld" names the pack whose dearer price is shown struck through.
local Clock = import("Platform.Clock")
local Container = import("OrvelEngine.Container")
local OffersDbAccess = import("Game.Marketing.Offers.OffersDbAccess")

local FIRST_LEVEL = 4
local HOUR = 3600
local DURATION = 2 * HOUR
--- From the end of one offer to the next.
local REST = 4 * HOUR

local SINGLE = {
    OfferId = "single_pack", Time = DURATION, ShowEndLevel = true, ShowStartSession = true,
    Discount = "-50%", diamonds = 500, gold = 1500, energy = 100, Sku = "best_deal_1", SkuOld = "diamonds_2",
}

local TRIPLE = {
    OfferId = "three_packs", Time = DURATION, ShowEndLevel = true, ShowStartSession = true, Multiple = true,
    { Discount = "-30%", diamonds = 300, gold = 500, energy = 50, Sku = "best_deal_1", SkuOld = "diamonds_2" },
    { Discount = "-45%", diamonds = 900, gold = 1500, energy = 100, Sku = "best_deal_2", SkuOld = "diamonds_3" },
    { Discount = "-60%", diamonds = 2000, gold = 4000, energy = 250, Sku = "best_deal_3", SkuOld = "diamonds_4" },
}

function extern_OnInit()
end

function extern_TryGetAvailableOfferInfo()
    if Container.Get("Game.IPlayerGame").Level < FIRST_LEVEL then
        return nil
    end
    local last_end = OffersDbAccess.GetIntValue("SELECT MAX(end) AS value FROM offers")
    -- An end later than now was written under a clock that has since been set back: the rest after it can't be
    -- measured, and counts as over rather than holding the offers back until the clock catches up.
    local rested = last_end and Clock.UtcNow:ToUnixSeconds() - last_end
    if rested and rested >= 0 and rested < REST then
        return nil
    end
    local made = OffersDbAccess.GetIntValue("SELECT COUNT(*) AS value FROM offers") or 0
    return made % 2 == 0 and SINGLE or TRIPLE
end
