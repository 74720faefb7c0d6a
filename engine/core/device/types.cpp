#include "engine/core/device/types.h"

#include "engine/core/device/local_notification_provider.h"
#include "engine/core/device/native_plugin.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

void RegisterDeviceTypes()
{
    RegisterType<ILocalNotificationProvider>();
    RegisterType<INativePlugin>();
}

} // namespace OrvelEngine
