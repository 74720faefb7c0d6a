/*
 * Holds the visibility flags of items in memory, by chain and level, and answers queries from
 * there without touching the database. Deserialize fills the map from the stored rows;
 * SetItemsVisible adds flags to it and writes just the entries that changed.
 */
#include "game/merge/common/storage/items_properties_storage_abstract.h"

#include "game/merge/common/model/chain_info.h"
#include "game/merge/common/storage/base_db_access.h"
#include "platform/types/type.h"

#include <ranges>

namespace Game::MergeGames::Common
{

void ItemsPropertiesStorageAbstract::Describe(Type<ItemsPropertiesStorageAbstract>& type)
{
    using Self = ItemsPropertiesStorageAbstract;
    type.Method("GetVisibleInfo", &Self::GetVisibleInfo)
        .Method("IsItemVisibleOnBoard", &Self::IsItemVisibleOnBoard)
        .Method("SetItemsVisible", &Self::SetItemsVisible);
}

ItemsPropertiesStorageAbstract::ItemsPropertiesStorageAbstract(const ChainsInfoMap& chainsInfoMap,
                                                               IBaseDbAccess& dbAccess)
    : chainsInfoMap(&chainsInfoMap), dbAccess(&dbAccess)
{
}

std::optional<std::set<int>> ItemsPropertiesStorageAbstract::GetVisibleInfo(std::string_view type) const
{
    const auto* levels = FindValue(itemVisibility, type);
    if (!levels || !chainsInfoMap->ContainsKey(type))
    {
        return std::nullopt;
    }
    std::set<int> seen;
    for (const auto& [level, flags] : *levels)
    {
        // A level can be present with no flags, from a stored 0 or from a call that added none,
        // and doesn't count as seen. A known chain with only such levels gives an empty set, not
        // nullopt.
        if (flags != 0)
        {
            seen.insert(level);
        }
    }
    return seen;
}

bool ItemsPropertiesStorageAbstract::IsItemVisibleOnBoard(const IBoardItem* item) const
{
    const auto* levels = item ? FindValue(itemVisibility, item->Type()) : nullptr;
    const int* flags = levels ? FindValue(*levels, item->Level()) : nullptr;
    return flags && (*flags & static_cast<int>(ItemVisibility::Board)) != 0;
}

void ItemsPropertiesStorageAbstract::SetItemsVisible(ItemVisibility visibility,
                                                     const std::vector<const IBoardItem*>& items)
{
    const int added = static_cast<int>(visibility);
    std::vector<VisibilityEntry> changed;
    for (const IBoardItem* item : items)
    {
        // Creates a missing chain or level with flags 0, so the items must not be null here,
        // unlike in IsItemVisibleOnBoard.
        int& flags = itemVisibility[item->Type()][item->Level()];
        if ((flags | added) != flags)
        {
            flags |= added;
            // The entry carries the merged flags, since the stored row is to hold them all: 1 with
            // 2 added is written as 3. An item listed twice is written once, as its second turn
            // finds nothing to add.
            changed.push_back({item->Type(), item->Level(), flags});
        }
    }
    if (!changed.empty())
    {
        dbAccess->WriteVisibility(changed);
    }
}

void ItemsPropertiesStorageAbstract::Deserialize()
{
    itemVisibility.clear();
    for (const MergeGameItem& row : dbAccess->ReadVisibility())
    {
        // The chain is entered before its flags are parsed, so one whose rows are all unreadable
        // still counts as known to the map.
        auto& levels = itemVisibility[row.Key];
        if (const auto flags = Strings::ParseInt(row.Data))
        {
            levels[static_cast<int>(row.Tag)] = *flags;
        }
        else
        {
            ConsoleLogger(typeid(*this)).ErrorFormat("Can't parse visibility {0}", row.Data);
        }
    }
}

} // namespace Game::MergeGames::Common
