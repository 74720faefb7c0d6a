/*
 * Makes the event screens' component and window classes known to the type system in one call.
 */
#include "game/screens/events/types.h"

#include "game/screens/events/decor_star_view.h"
#include "game/screens/events/event_main_screens.h"
#include "game/screens/events/events_ui_panel.h"
#include "game/screens/events/win_decor_progress.h"
#include "game/screens/events/win_event_merge_task_completed.h"
#include "game/screens/events/win_game_event_info.h"
#include "platform/types/type.h"

namespace Game::Windows
{

void RegisterEventWindowTypes()
{
    // The base can't be created itself, as its ResName is pure virtual, but it describes the
    // fields that WinEventMerge takes over through Base.
    RegisterType<WinGameEventInfoAbstract>();
    RegisterType<WinEventMerge>();
    RegisterType<WinEventMergeTaskCompleted>();
    RegisterType<WinDecorProgress>();
    RegisterType<Common::DecorStarView>();
    RegisterType<UI::EventsUIPanel>();
    RegisterType<UI::EventMerge1MainScreen>();
    RegisterType<UI::EventMerge2MainScreen>();
    RegisterType<UI::EventMerge3MainScreen>();
}

} // namespace Game::Windows
