#include "game/merge/common/storage/merge_rows.h"

#include "game/merge/common/views/cells.h"
#include "platform/types/type.h"

namespace Game::MergeGames::Common
{

void MergeGameItem::Describe(Type<MergeGameItem>& type)
{
    type.Field("Id", &MergeGameItem::Id)
        .Field("Tag", &MergeGameItem::Tag)
        .Field("Key", &MergeGameItem::Key)
        .Field("Data", &MergeGameItem::Data);
}

Columns<MergeGameItem> MergeGameItem::ColumnNames()
{
    return {{"id", &MergeGameItem::Id},
            {"tag", &MergeGameItem::Tag},
            {"key", &MergeGameItem::Key},
            {"data", &MergeGameItem::Data}};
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
