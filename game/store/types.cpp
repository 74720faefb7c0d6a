/*
 * Registers the store's types with the platform's type system in one call: first the ad types,
 * then the deeplink, gift and test campaign types. Each interface comes ahead of the class that
 * shares its name.
 */
#include "game/store/types.h"

#include "game/store/deeplink.h"
#include "game/store/game_ad_manager.h"
#include "game/store/game_deeplink_handler.h"
#include "game/store/gift.h"
#include "game/store/test_in_app_campaigns.h"
#include "platform/types/type.h"

namespace Game
{

void RegisterStoreTypes()
{
    RegisterType<Ads::AdState>();
    RegisterType<Ads::GameAdType>();
    RegisterType<Ads::IGameAdManager>();
    RegisterType<Ads::GameAdManager>();
    RegisterType<Marketing::Deeplink>();
    RegisterType<Marketing::Gift>();
    RegisterType<Marketing::GiftQueue>();
    RegisterType<Marketing::IGameDeeplinkHandler>();
    RegisterType<Marketing::GameDeeplinkHandler>();
    RegisterType<Marketing::TestInAppCampaigns>();
}

} // namespace Game
