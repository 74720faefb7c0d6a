/*
 * Turns a cell and its item into the row that a save writes: the id and index come from the cell,
 * the key and data from the item.
 */
#include "game/merge/common/storage/merge_rows.h"

#include "game/merge/common/views/cells.h"

namespace Game::MergeGames::Common
{

MergeGameCellModel::MergeGameCellModel(int id, int index, std::string key, std::string data)
    : Id(id), Index(index), Key(std::move(key)), Data(std::move(data))
{
}

// Key and Data stay empty until Assign, which is how an empty cell is described.
MergeGameCellModel::MergeGameCellModel(const BaseCellAbstract& cell)
    : MergeGameCellModel(cell.BoardItem().DatabaseId(), cell.Index())
{
}

MergeGameCellModel& MergeGameCellModel::Assign(const UiBaseBoardItem& item)
{
    Key = item.Key();
    Data = item.GetData();
    return *this;
}

} // namespace Game::MergeGames::Common
