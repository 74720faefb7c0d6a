#pragma once

#include "game/merge/common/model/board_item.h"
#include "platform/text/maps.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Game::MergeGames::Common
{

class ChainsInfoMap;
class IBaseDbAccess;

/// Remembers which items of a board the player has seen, and where. Every change is stored at once.
class ItemsPropertiesStorageAbstract : public virtual Object
{
public:
    static void Describe(Type<ItemsPropertiesStorageAbstract>& type);

    /// Starts empty: call Deserialize to carry on a stored game.
    ItemsPropertiesStorageAbstract(const ChainsInfoMap& chainsInfoMap, IBaseDbAccess& dbAccess);

    /// The levels seen anywhere; nothing for a chain that is unknown or was never seen.
    std::optional<std::set<int>> GetVisibleInfo(std::string_view type) const;
    bool IsItemVisibleOnBoard(const IBoardItem* item) const;
    void SetItemsVisible(ItemVisibility visibility, const std::vector<const IBoardItem*>& items);
    void Deserialize();

private:
    /// The flags by chain and level.
    StringMap<std::map<int, int>> itemVisibility;
    Ref<const ChainsInfoMap> chainsInfoMap;
    Ref<IBaseDbAccess> dbAccess;
};

} // namespace Game::MergeGames::Common
