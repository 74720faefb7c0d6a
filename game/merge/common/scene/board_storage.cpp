#include "game/merge/common/scene/board_storage.h"

#include "engine/persistence/transaction_scope.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/common/storage/base_db_access.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"

namespace Game::MergeGames::Common
{

void BoardStorage::Save(const CellAbstract& cell)
{
    scene.dbAccess->UpdateBoardItems(false, {&cell});
}

void BoardStorage::SaveAsEmpty(const CellAbstract& cell)
{
    scene.dbAccess->UpdateBoardItems(true, {&cell});
}

void BoardStorage::Save(const std::vector<MergeGameCellModel>& rows)
{
    scene.dbAccess->UpdateBoardItems(rows);
}

void BoardStorage::SaveAsUnblocked(const std::vector<CellAbstract*>& cells)
{
    if (cells.empty())
    {
        return;
    }
    TransactionScope transaction;
    std::vector<MergeGameCellModel> rows;
    for (const CellAbstract* cell : cells)
    {
        rows.push_back(MergeGameCellModel(*cell).Assign(cell->BoardItem()));
        MarkSeen(cell->BoardItem());
    }
    Save(rows);
}

void BoardStorage::MarkSeen(const IBoardItem& item)
{
    scene.itemsPropertiesStorage->SetItemsVisible(ItemVisibility::Board, {&item});
}

} // namespace Game::MergeGames::Common
