/*
 * Registers the data layer's types with the type system in one call. The remote config and the
 * services initializator are registered by interface, so their implementing classes do not appear
 * here.
 */
#include "game/data/types.h"

#include "game/data/balance_info_provider.h"
#include "game/data/game_options.h"
#include "game/data/game_remote_config.h"
#include "game/data/services_initializator.h"
#include "game/data/tools.h"
#include "platform/types/type.h"

namespace Game
{

void RegisterDataTypes()
{
    RegisterType<BalanceEntity>();
    RegisterType<BalanceName>();
    RegisterType<GameOptions>();
    RegisterType<IBalanceInfoProvider>();
    RegisterType<IGameRemoteConfig>();
    RegisterType<IFirebaseServicesInitializator>();
    RegisterType<Helpers::Tools>();
    RegisterType<Helpers::TimeFormatLocStrings>();
}

} // namespace Game
