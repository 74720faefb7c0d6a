/*
 * Registers the resource module's types with the platform's type system; both are registered by a
 * single call.
 */
#include "engine/resources/types.h"

#include "engine/resources/app_resources_leak_detector.h"
#include "engine/resources/resource_type.h"
#include "platform/types/type.h"

namespace OrvelEngine::ResourceSystem
{

void RegisterResourceTypes()
{
    RegisterType<AppResourcesLeakDetector>();
    RegisterType<ResourceType>();
}

} // namespace OrvelEngine::ResourceSystem
