/*
 * Registers the offer button, the pack widget and both offer windows with the platform's type
 * system in a single call.
 */
#include "game/screens/offers/types.h"

#include "game/screens/offers/offer_widgets.h"
#include "game/screens/offers/win_offers.h"
#include "platform/types/type.h"

namespace Game::Windows
{

void RegisterOfferWindowTypes()
{
    RegisterType<Marketing::Offers::SpecialOfferButton>();
    RegisterType<Marketing::Offers::OfferItem>();
    RegisterType<WinOffer1>();
    RegisterType<WinOfferMultiple>();
}

} // namespace Game::Windows
