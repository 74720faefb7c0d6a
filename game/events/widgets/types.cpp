#include "game/events/widgets/types.h"

#include "game/events/widgets/game_event_button.h"
#include "game/events/widgets/game_event_progress.h"
#include "platform/types/type.h"

namespace Game::GameEvents
{

void RegisterGameEventWidgetTypes()
{
    RegisterType<GameEventButton>();
    RegisterType<SpecifiedGameEventButton>();
    RegisterType<GameEventWaypoint>();
    RegisterType<GameEventProgress>();
}

} // namespace Game::GameEvents
