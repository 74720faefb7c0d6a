#pragma once

#include "platform/core/object.h"

#include <set>
#include <string>
#include <vector>

namespace Game::MergeGames::Common
{

/// What the item resources need of a board's storage: the items that the stored game shows. The model declares it, so
/// that it needs nothing of the storage.
class IStoredItems : public virtual Object
{
public:
    /// The keys of all items whose icons the stored game shows.
    virtual std::set<std::string> ReadUsedItemsKeys() const = 0;
    /// In ascending order.
    virtual std::vector<int> GetBlockersIndexes() const = 0;
};

} // namespace Game::MergeGames::Common
