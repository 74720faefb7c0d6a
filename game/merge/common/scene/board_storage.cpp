/*
 * Turns changed cells into writes to the board's rows and marks items as seen; callers that change
 * more than the row hold the transaction around it.
 */
#include "game/merge/common/scene/board_storage.h"

#include "engine/persistence/transaction_scope.h"
#include "game/merge/common/storage/base_db_access.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"

namespace Game::MergeGames::Common
{

void BoardStorage::Save(const CellAbstract& cell)
{
    uses.db->UpdateBoardItems(false, {&cell});
}

void BoardStorage::SaveAsEmpty(const CellAbstract& cell)
{
    // The flag writes the cell as empty whatever its view still shows, so callers can save before
    // a removal animation starts.
    uses.db->UpdateBoardItems(true, {&cell});
}

void BoardStorage::Save(const std::vector<MergeGameCellModel>& rows)
{
    uses.db->UpdateBoardItems(rows);
}

void BoardStorage::SaveAsUnblocked(const std::vector<CellAbstract*>& cells)
{
    if (cells.empty())
    {
        return;
    }
    // Keeps the seen marks of the loop and the single write of the rows together.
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
    uses.itemsProperties->SetItemsVisible(ItemVisibility::Board, {&item});
}

} // namespace Game::MergeGames::Common
