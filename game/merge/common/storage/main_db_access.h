#pragma once

#include "game/merge/common/storage/base_db_access.h"

#include <optional>
#include <string>
#include <string_view>

namespace Game::MergeGames::Common
{
class TaskBoardAbstract;
}

namespace Game::MergeGames::MergeGame
{

/// The stored main game: beside its board, the open tasks, the inventory and the stack of bought items.
class IDbAccess : public virtual Common::IBaseDbAccess
{
public:
    static void Describe(Type<IDbAccess>& type);

    /// One key for each slot, empty for a free one. Slots beyond the list stay as they are.
    virtual void WriteInventory(const std::vector<std::string>& keys) = 0;
    virtual void AddSlotToInventory() = 0;
    /// Every slot, in order.
    virtual std::vector<Common::MergeGameItem> ReadInventory() const = 0;

    virtual void WriteTasks(const Common::TaskBoardAbstract& taskBoard) = 0;
    /// In the panel's order.
    virtual std::vector<Common::MergeGameItem> ReadTasks() const = 0;

    virtual void WriteItemCommmentVisibility(const Common::IBoardItem& item) = 0;
    virtual bool IsItemCommentShown(const Common::IBoardItem& item) const = 0;

    virtual void AddItemToStack(const std::string& itemKey) = 0;
    /// The last key becomes the top.
    virtual void AddItemsToStack(const std::vector<std::string>& itemsKeys) = 0;
    virtual std::optional<std::string> TryGetTopItemFromStack() const = 0;
    /// False only when the write fails.
    virtual bool RemoveTopItemFromStack() = 0;

    /// The level's progress saved under `key`, as its JSON text; empty when none is saved.
    virtual std::string ReadProgress(std::string_view key) const = 0;
    virtual void WriteProgress(std::string_view key, std::string_view json) = 0;
};

/// It keeps no state of its own, so any number may exist.
class DbAccess final : public Common::BaseDbAccessAbstract, public IDbAccess
{
public:
    static void Describe(Type<DbAccess>& type);

    /// Turns board rows of the older form, whose data has the member "bl", into blocked cells. Gives their number, or
    /// -1 for a failure.
    static int MigrateBlockers(DataRequesterLocal& database);
    /// Numbers the inventory's slots from 0 again, in their stored order, where a damaged save has put one before
    /// the first, beyond the last or under the number of another: the inventory is read as a list and written back
    /// by position, and a slot out of place would be read once more at each start. A copy of a slot's row keeps only
    /// an empty slot. Runs before anything reads the inventory. False when the database fails.
    static bool NumberInventorySlots(Database::IDatabaseConnection& connection);
    /// The same for the open tasks, which are read in their order and written back by position: a task out of place
    /// kept its row beside the one written in its place, and came back at the next start after it had been served,
    /// to be paid again. Runs before anything reads the tasks. False when the database fails.
    static bool NumberOpenTasks(Database::IDatabaseConnection& connection);
    /// The same for the stack of bought items, from 1: taking the top item empties every row under the top number,
    /// so an item that a damaged save keeps under the number of another was lost with it. A copy of an item's row
    /// keeps nothing, as an inventory slot's does. False when the database fails.
    static bool NumberStackedItems(Database::IDatabaseConnection& connection);

    /// On the game's database as it is open now.
    DbAccess();
    explicit DbAccess(DataRequesterLocal& database);

    void WriteInventory(const std::vector<std::string>& keys) override;
    void AddSlotToInventory() override;
    std::vector<Common::MergeGameItem> ReadInventory() const override;

    void WriteTasks(const Common::TaskBoardAbstract& taskBoard) override;
    std::vector<Common::MergeGameItem> ReadTasks() const override;

    void WriteItemCommmentVisibility(const Common::IBoardItem& item) override;
    bool IsItemCommentShown(const Common::IBoardItem& item) const override;

    void AddItemToStack(const std::string& itemKey) override;
    void AddItemsToStack(const std::vector<std::string>& itemsKeys) override;
    std::optional<std::string> TryGetTopItemFromStack() const override;
    bool RemoveTopItemFromStack() override;

    std::string ReadProgress(std::string_view key) const override;
    void WriteProgress(std::string_view key, std::string_view json) override;

    std::set<std::string> ReadUsedItemsKeys() const override;

private:
    /// Empties each further row of `type` that holds the same item under the same number, as a copied row would:
    /// every row is a place of its own, so the copy would hand the item out twice. The place itself is kept, as two
    /// places under one number are.
    static bool EmptyCopiedPlaces(Database::IDatabaseConnection& connection, Common::MergeEntityType type,
                                  std::string_view what);
    /// Numbers the rows of `type` from `first` on, in the order of their numbers and then of their rows.
    static bool NumberPlaces(Database::IDatabaseConnection& connection, Common::MergeEntityType type,
                             std::string_view what, int first = 0);
};

} // namespace Game::MergeGames::MergeGame
