#pragma once

#include "engine/persistence/sqlite/column_name.h"
#include "platform/core/object.h"

#include <cstdint>
#include <string>

namespace Game::MergeGames::Common
{

/// A row of the table "merge_game_items" as it is read back, from which a board's items take what they show. Scripts
/// see the members under their listed names, and the columns are named alike. An empty key or data text stands for
/// NULL.
struct MergeGameItem
{
    template <class List>
    static void Members(List& list)
    {
        list("Id", &MergeGameItem::Id)("Tag", &MergeGameItem::Tag)("Key", &MergeGameItem::Key)("Data",
                                                                                               &MergeGameItem::Data);
    }
    static void Describe(Type<MergeGameItem>& type);
    static Columns<MergeGameItem> ColumnNames();

    int Id = 0;
    std::int64_t Tag = 0;
    std::string Key;
    std::string Data;
};

} // namespace Game::MergeGames::Common
