#pragma once

#include "game/merge/common/storage/merge_rows.h"
#include "game/merge/common/views/cells.h"

#include <memory>
#include <vector>

namespace Game::MergeGames::Common
{

class IBaseDbAccess;
class ItemsPropertiesStorageAbstract;

/// Writes the board's rows for the cells that an action has changed, and marks the items that come into sight as seen.
/// The scene owns one; what a player does reaches the save through it, inside the action's transaction.
class BoardStorage
{
public:
    /// The scene's handles, which are set once it has initialised.
    struct Uses
    {
        const Ref<IBaseDbAccess>& db;
        const std::shared_ptr<ItemsPropertiesStorageAbstract>& itemsProperties;
    };

    explicit BoardStorage(const Uses& uses) : uses(uses) {}

    /// The cell's row as its view shows it.
    void Save(const CellAbstract& cell);
    void SaveAsEmpty(const CellAbstract& cell);
    /// Several rows in one write, as a move or a merge leaves them.
    void Save(const std::vector<MergeGameCellModel>& rows);
    /// Saves the items under these cells' blockers as uncovered and seen, while the views still show the blockers.
    void SaveAsUnblocked(const std::vector<CellAbstract*>& cells);
    void MarkSeen(const IBoardItem& item);

private:
    Uses uses;
};

} // namespace Game::MergeGames::Common
