#include "platform/app/types.h"

#include "platform/graphics/types.h"

namespace Platform
{

void RegisterPlatformTypes()
{
    RegisterGraphicsTypes();
}

} // namespace Platform
