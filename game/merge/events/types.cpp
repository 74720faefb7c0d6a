/*
 * Registers the settings and resource classes of the merge events, then the views of the board,
 * then the scenes. Callers go through one function and need none of the headers included here.
 */
#include "game/merge/events/types.h"

#include "game/merge/events/board.h"
#include "game/merge/events/emitter.h"
#include "game/merge/events/merge_event_resource_manager.h"
#include "game/merge/events/merge_event_scenes.h"
#include "game/merge/events/merge_event_settings.h"
#include "game/merge/events/task_board.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeEvent1
{

// It keeps no record of having run, so a second call goes through the whole list again.
void RegisterMergeEventTypes()
{
    RegisterType<IMergeEventResourceManager>();
    RegisterType<MergeEventResourceManager>();
    RegisterType<MergeEventSettings>();
    RegisterType<EmitterConfig>();
    RegisterType<ItemsPropertiesStorage>();

    RegisterType<Board>();
    RegisterType<Cell>();
    RegisterType<UiBoardItem>();
    RegisterType<Emitter>();
    RegisterType<TaskBoard>();
    RegisterType<TaskCell>();
    RegisterType<UiTaskBoardItem>();

    RegisterType<MergeEventSceneAbstract>();
    RegisterType<MergeEvent1Scene>();
    RegisterType<MergeEvent2Scene>();
    RegisterType<MergeEvent3Scene>();
}

} // namespace Game::MergeGames::MergeEvent1
