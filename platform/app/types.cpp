#include "platform/app/types.h"

#include "platform/audio/types.h"
#include "platform/graphics/types.h"
#include "platform/os/types.h"
#include "platform/tweens/types.h"

namespace Platform
{

void RegisterPlatformTypes()
{
    RegisterAudioTypes();
    RegisterGraphicsTypes();
    RegisterOsTypes();
    RegisterTweenTypes();
}

} // namespace Platform
