/*
 * Registers the classes that make up the main game's level with the type system, in one call. The
 * task classes here supply their base and fields to it through their static Describe().
 */
#include "game/merge/main/level/types.h"

#include "game/merge/main/level/board.h"
#include "game/merge/main/level/board_item.h"
#include "game/merge/main/level/emitter_model.h"
#include "game/merge/main/level/task_board.h"
#include "game/merge/main/level/task_views.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

void RegisterMainLevelTypes()
{
    RegisterType<BoardItem>();
    RegisterType<Board>();
    RegisterType<Cell>();
    RegisterType<UiBoardItem>();
    RegisterType<TaskBoard>();
    RegisterType<TaskCell>();
    RegisterType<UiTaskBoardItem>();
    RegisterType<ItemsStack>();
    RegisterType<EmitterConfig>();
}

} // namespace Game::MergeGames::MergeGame
