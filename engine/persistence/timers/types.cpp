#include "engine/persistence/timers/types.h"

#include "engine/persistence/timers/event_scheduler.h"
#include "engine/persistence/timers/handlers_holder.h"
#include "engine/persistence/timers/scheduled_timer.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

void RegisterTimerTypes()
{
    RegisterType<ITimersScheduler>();
    RegisterType<IScheduledTimer>();
    RegisterType<HandlersHolder>();
    RegisterType<EventScheduler>();
    RegisterType<EventScheduler::Event>();
}

} // namespace OrvelEngine
