/*
 * Registers the offer types with the platform's type system in one call, with ContentData ahead of
 * the OfferInfo that encloses it and each interface ahead of the class that shares its name.
 */
#include "game/store/offers/types.h"

#include "game/store/offers/offer.h"
#include "game/store/offers/offers_db_access.h"
#include "game/store/offers/offers_handler.h"
#include "platform/types/type.h"

namespace Game::Marketing::Offers
{

void RegisterOfferTypes()
{
    RegisterType<OfferInfo::ContentData>();
    RegisterType<OfferInfo>();
    RegisterType<IOffer>();
    RegisterType<Offer>();
    RegisterType<OffersDbAccess>();
    RegisterType<IOffersHandler>();
    RegisterType<OffersHandler>();
}

} // namespace Game::Marketing::Offers
