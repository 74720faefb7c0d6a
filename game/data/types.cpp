#include "game/data/types.h"

#include "game/data/game_remote_config.h"
#include "game/data/services_initializator.h"
#include "game/data/tools.h"
#include "platform/types/type.h"

namespace Game
{

void RegisterDataTypes()
{
    RegisterType<IGameRemoteConfig>();
    RegisterType<IFirebaseServicesInitializator>();
    RegisterType<Helpers::Tools>();
    RegisterType<Helpers::TimeFormatLocStrings>();
}

} // namespace Game
