#include "engine/core/components/types.h"

#include "engine/core/components/first_update.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

void RegisterComponentTypes()
{
    RegisterType<FirstUpdateEventSender>();
}

} // namespace OrvelEngine
