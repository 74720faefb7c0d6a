/*
 * Registers the worker, the action states and the concrete script actions.
 */
#include "engine/actions/types.h"

#include "engine/actions/script_actions.h"
#include "engine/actions/worker.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

void RegisterActionTypes()
{
    using namespace Actions::Classes;
    RegisterType<Actions::Worker>();
    RegisterType<ActionState>();
    // The worker looks a row's class up by name, and marks the row as failed if none is
    // registered.
    RegisterType<ActionCallAppLuaFunc>();
    RegisterType<ActionCallLocationLuaFunc>();
    RegisterType<ActionCallSceneLuaFunc>();
    RegisterType<ActionSetLocationLuaValue>();
    RegisterType<ActionSetSceneLuaValue>();
}

} // namespace OrvelEngine
