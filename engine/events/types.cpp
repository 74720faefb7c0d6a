/*
 * Registers the event types with the type system in one call; the manager is entered through its
 * core, since the class derived from it is a template.
 */
#include "engine/events/types.h"

#include "engine/events/game_event_db_access.h"
#include "engine/events/game_event_interfaces.h"
#include "engine/events/game_events_manager_abstract.h"
#include "platform/types/type.h"

namespace OrvelEngine::GameEvents
{

void RegisterGameEventsTypes()
{
    RegisterType<IGameEventInfoBase>();
    RegisterType<GameEventDbAccess>();
    RegisterType<GameEventDbAccess::EventData>();
    RegisterType<GameEventsManagerCore>();
}

} // namespace OrvelEngine::GameEvents
