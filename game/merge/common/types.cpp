/*
 * Registers the types that the merge games share, in one straight pass with no state and no
 * conditions. Enums and models come first, then storage, views and the scene's classes. Within a
 * family the base stands ahead of what derives from it, as with BaseBoardItem, UiBaseBoardItem,
 * UiBoardTaskItemAbstract and UiTaskCard.
 */
#include "game/merge/common/types.h"

#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/model/i_merge_game_resource_manager.h"
#include "game/merge/common/model/merge_game_item.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/common/scene/pair_hint_controller.h"
#include "game/merge/common/storage/event_db_access.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/common/views/item_info_widgets.h"
#include "game/merge/common/views/task_board_abstract.h"
#include "platform/types/type.h"

namespace Game::MergeGames::Common
{

// Nothing here guards against a second call. A new shared type needs its own line, since no call
// registers a whole family: a base's line does not cover its derived classes.
void RegisterMergeCommonTypes()
{
    RegisterType<BubbleType>();
    RegisterType<ChainType>();
    RegisterType<ItemVisibility>();
    RegisterType<MergeEntityType>();
    RegisterType<IBoardItem>();
    RegisterType<DataMapper>();
    RegisterType<BaseChainInfo>();
    RegisterType<CurrencyChainInfo>();
    RegisterType<ChainsInfoMap>();
    RegisterType<MergeGameSettingsAbstract>();
    RegisterType<IMergeGameBaseResourceManager>();
    RegisterType<MergeGame::IMergeGameResourceManager>();

    RegisterType<MergeGameItem>();
    RegisterType<IBaseDbAccess>();
    // The main game and the event each have an IDbAccess and a DbAccess, told apart only by
    // namespace, so the qualifier has to stay.
    RegisterType<MergeGame::IDbAccess>();
    RegisterType<MergeGame::DbAccess>();
    RegisterType<MergeEvent1::IDbAccess>();
    RegisterType<MergeEvent1::DbAccess>();
    RegisterType<ItemsPropertiesStorageAbstract>();

    RegisterType<BaseBoardItem>();
    RegisterType<UiBaseBoardItem>();
    RegisterType<UiBoardTaskItemAbstract>();
    RegisterType<UiTaskCard>();
    RegisterType<UiBoardItemAbstract>();
    RegisterType<BaseCellAbstract>();
    RegisterType<CellAbstract>();
    RegisterType<TaskCellAbstract>();
    RegisterType<CellBack>();
    RegisterType<TaskBoardAbstract>();
    RegisterType<ChainItemInfo>();
    RegisterType<EmitterItemInfo>();

    RegisterType<BoardMove>();
    // The nested enum is a type of its own and is registered beside the struct that holds it.
    RegisterType<BoardMove::Kind>();
    RegisterType<MoveCheck>();
    RegisterType<BaseBoardAbstract>();
    RegisterType<PairHintController>();
    RegisterType<MergeGameAbstract>();
}

} // namespace Game::MergeGames::Common
