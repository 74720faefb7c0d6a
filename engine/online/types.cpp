/*
 * Registers the player properties, cloud storage and server time types with the type registry, the
 * properties interface ahead of the class that provides it.
 */
#include "engine/online/types.h"

#include "engine/online/cloud_storage.h"
#include "engine/online/player_properties_provider.h"
#include "engine/online/server_time_provider.h"
#include "platform/types/type.h"

namespace OrvelEngine::Services
{

void RegisterOnlineTypes()
{
    RegisterType<Social::IPlayerPropertiesProvider>();
    RegisterType<Social::PlayerPropertiesProvider>();
    RegisterType<CloudStorage::CloudStorageManager>();
    RegisterType<CloudStorage::ServerTimeProvider>();
}

} // namespace OrvelEngine::Services
