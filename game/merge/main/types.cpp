#include "game/merge/main/types.h"

#include "game/merge/main/emitters/emitter.h"
#include "game/merge/main/emitters/emitter_info_panel.h"
#include "game/merge/main/inventory/inventory_button.h"
#include "game/merge/main/inventory/win_inventory.h"
#include "game/merge/main/level/board.h"
#include "game/merge/main/level/task_board.h"
#include "game/merge/main/level/task_views.h"
#include "game/merge/main/main_board_rewards.h"
#include "game/merge/main/merge_game_resource_manager.h"
#include "game/merge/main/merge_game_settings.h"
#include "game/merge/main/scene/merge_game_scene.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

void RegisterMainGameTypes()
{
    RegisterType<IMergeGameResourceManager>();
    RegisterType<MergeGameResourceManager>();
    RegisterType<MainBoardRewards>();
    RegisterType<MergeGameSettings>();
    RegisterType<ItemsPropertiesStorage>();
    RegisterType<MergeGameScene>();

    RegisterType<BoardItem>();
    RegisterType<Board>();
    RegisterType<Cell>();
    RegisterType<UiBoardItem>();
    RegisterType<TaskBoard>();
    RegisterType<TaskCell>();
    RegisterType<UiTaskBoardItem>();
    RegisterType<ItemsStack>();

    RegisterType<EmitterConfig>();
    RegisterType<Emitter>();
    RegisterType<EmitterItem>();
    RegisterType<EmitterItemsSet>();
    RegisterType<EmitterInfoPanel>();

    RegisterType<InventoryButton>();
    RegisterType<InventoryItem>();
    RegisterType<InventoryCell>();
    RegisterType<InventoryRow>();
    RegisterType<InventoryScrollView>();
    RegisterType<Game::Windows::WinInventory>();
}

} // namespace Game::MergeGames::MergeGame
