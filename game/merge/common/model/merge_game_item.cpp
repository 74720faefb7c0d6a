/*
 * Derives both the script fields and the column names from one member list, so the two stay in
 * step.
 */
#include "game/merge/common/model/merge_game_item.h"

#include "engine/persistence/member_columns.h"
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

} // namespace Game::MergeGames::Common
