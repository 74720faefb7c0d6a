#include "engine/app/types.h"

#include "platform/app/types.h"

namespace OrvelEngine
{

void RegisterEngineTypes()
{
    Platform::RegisterPlatformTypes();
}

} // namespace OrvelEngine
