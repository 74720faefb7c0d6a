/*
 * Gives routines an owner when the caller has none: the host attached last, or a static object
 * while there is no host.
 */
#include "engine/core/routine_starter.h"

#include "platform/types/type.h"

namespace OrvelEngine
{
namespace
{

Ref<RoutineStarter> newestHost;
/// Owns the routines that are started between hosts.
const Object standIn{};

} // namespace

RoutineHandle RoutineStarter::StartRoutine(Routine<> routine)
{
    const Object* host = newestHost.Get();
    return Platform::StartRoutine(host ? host : &standIn, std::move(routine));
}

// Both owners are stopped, because routines started before a host attached stay with the static
// object.
void RoutineStarter::StopAllRoutines()
{
    if (const Object* host = newestHost.Get())
    {
        StopRoutines(host);
    }
    StopRoutines(&standIn);
}

void RoutineStarter::OnAttach()
{
    newestHost = this;
}

void RoutineStarter::Describe(Type<RoutineStarter>& type)
{
    type.Base<Component>().StaticMethod("StopAllRoutines", &RoutineStarter::StopAllRoutines);
}

} // namespace OrvelEngine
