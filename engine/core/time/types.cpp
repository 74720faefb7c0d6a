/*
 * Registers the time types and describes the static properties of OrvelTime.
 */
#include "engine/core/time/types.h"

#include "engine/core/time/orvel_time.h"
#include "engine/core/time/service_clock.h"
#include "engine/core/time/session_manager.h"
#include "engine/core/time/time_tools.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

// Internal linkage hides this description from other source files, so OrvelTime has to be
// registered in this one.
static void Describe(Type<OrvelTime>& type)
{
    type.StaticProperty("Now", &OrvelTime::Now).StaticProperty("UtcNow", &OrvelTime::UtcNow);
}

void RegisterTimeTypes()
{
    RegisterType<ISessionManager>();
    RegisterType<IServiceClock>();
    RegisterType<ServiceClock>();
    RegisterType<OrvelTime>();
    RegisterType<TimeTools>();
    RegisterType<TimeTools::TimeFormat>();
}

} // namespace OrvelEngine
