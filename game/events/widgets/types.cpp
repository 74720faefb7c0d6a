/*
 * Hands the event widgets' types to the platform's type registry in a single call. A widget added
 * to this group needs its own line here.
 */
#include "game/events/widgets/types.h"

#include "game/events/widgets/game_event_button.h"
#include "game/events/widgets/game_event_progress.h"
#include "game/events/widgets/merge_event_widgets.h"
#include "game/events/widgets/tournament_widgets.h"
#include "platform/types/type.h"

namespace Game::GameEvents
{

void RegisterGameEventWidgetTypes()
{
    RegisterType<GameEventButton>();
    RegisterType<SpecifiedGameEventButton>();
    RegisterType<GameEventWaypoint>();
    RegisterType<GameEventProgress>();
    RegisterType<EventMergeDecorStage>();
    RegisterType<EventMergeDecorProgressStage>();
    RegisterType<EventMergeDecorProgress>();
    RegisterType<EventMergeMsStage>();
    RegisterType<EventItemInHoLocation>();
    RegisterType<EventItemInScore>();
    // TournamentTimer and TournamentGameEventButton live in the nested UI namespace, unlike the
    // types above, and the button's base, SpecifiedGameEventButton, is already registered by then.
    RegisterType<UI::TournamentTimer>();
    RegisterType<UI::TournamentGameEventButton>();
}

} // namespace Game::GameEvents
