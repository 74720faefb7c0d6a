#include "game/merge/common/storage/merge_rows.h"

#include "engine/persistence/member_columns.h"
#include "game/merge/common/views/cells.h"
#include "platform/types/member_list.h"

namespace Game::MergeGames::Common
{

void MergeGameItem::Describe(Type<MergeGameItem>& type)
{
    FieldsFromMembers(type);
}

Columns<MergeGameItem> MergeGameItem::ColumnNames()
{
    return ColumnsFromMembers<MergeGameItem>();
}

MergeGameCellModel::MergeGameCellModel(int id, int index, std::string key, std::string data)
    : Id(id), Index(index), Key(std::move(key)), Data(std::move(data))
{
}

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
