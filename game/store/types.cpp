#include "game/store/types.h"

#include "game/store/game_ad_manager.h"
#include "platform/types/type.h"

namespace Game
{

void RegisterStoreTypes()
{
    RegisterType<Ads::AdState>();
    RegisterType<Ads::GameAdType>();
    RegisterType<Ads::IGameAdManager>();
    RegisterType<Ads::GameAdManager>();
}

} // namespace Game
