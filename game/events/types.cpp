/*
 * Describes the common event info and registers the general event types, starting with the
 * engine's.
 */
#include "game/events/types.h"

#include "engine/events/types.h"
#include "game/events/game_events_manager.h"
#include "platform/types/type.h"

namespace Game::GameEvents
{

/// Every info of the game's events, as scripts see it.
void Describe(Type<IGameEventInfo>& type)
{
    type.Base<OrvelEngine::GameEvents::IGameEventInfoBase>()
        .Property("Type", &IGameEventInfo::Type)
        .Method("HasType", &IGameEventInfo::HasType);
}

void RegisterGameEventsTypes()
{
    // The full qualification matters: the engine's function has the same name, and an unqualified
    // call would find this one and recurse without end.
    OrvelEngine::GameEvents::RegisterGameEventsTypes();
    RegisterType<OrvelEngine::GameEvents::EventState>();
    RegisterType<GameEventType>();
    RegisterType<GameEventId>();
    RegisterType<IGameEventInfo>("Game.GameEvents.IGameEventInfo");
    RegisterType<IGameEventsManager>();
    RegisterType<GameEventsManager>();
    RegisterType<IGameEventGoldenPassInfo>();
}

} // namespace Game::GameEvents
