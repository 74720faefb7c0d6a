#include "engine/online/types.h"

#include "engine/online/player_properties_provider.h"
#include "platform/types/type.h"

namespace OrvelEngine::Services
{

void RegisterOnlineTypes()
{
    RegisterType<Social::IPlayerPropertiesProvider>();
    RegisterType<Social::PlayerPropertiesProvider>();
}

} // namespace OrvelEngine::Services
