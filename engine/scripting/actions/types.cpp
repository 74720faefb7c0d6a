/*
 * Registers the action worker, the action state and the Lua actions one by one; the
 * using-directive shortens the names in Actions::Classes, while Worker is reached through Actions
 * itself.
 */
#include "engine/scripting/actions/types.h"

#include "engine/scripting/actions/script_actions.h"
#include "engine/scripting/actions/worker.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

void RegisterActionTypes()
{
    using namespace Actions::Classes;
    RegisterType<Actions::Worker>();
    RegisterType<ActionState>();
    RegisterType<ActionCallAppLuaFunc>();
    RegisterType<ActionCallLocationLuaFunc>();
    RegisterType<ActionCallSceneLuaFunc>();
    RegisterType<ActionSetLocationLuaValue>();
    RegisterType<ActionSetSceneLuaValue>();
}

} // namespace OrvelEngine
