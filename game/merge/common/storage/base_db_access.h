#pragma once

#include "engine/core/logger.h"
#include "engine/persistence/data_requester_local.h"
#include "game/merge/common/model/board_item.h"
#include "game/merge/common/model/stored_items.h"
#include "game/merge/common/storage/board_cells.h"
#include "game/merge/common/storage/merge_rows.h"

#include <set>
#include <vector>

namespace OrvelEngine::DataAccessLayer
{
class TransactionBuilder;
}

namespace OrvelEngine::Database
{
class IDatabaseConnection;
}

namespace Game::MergeGames::Common
{

class CellAbstract;

/// An item with all the ItemVisibility flags that it has.
struct VisibilityEntry
{
    std::string type;
    int level = 0;
    int flags = 0;
};

/// The stored cells of one board, and which items the player has seen there. Rows are emptied, never deleted, and
/// each write is one transaction.
class IBaseDbAccess : public IStoredItems
{
public:
    static void Describe(Type<IBaseDbAccess>& type);

    virtual void CleanupBoard() = 0;
    virtual void WriteBoard(const IBoardCells& board) = 0;
    /// Stores what the cells show now or, with `removeFlag`, that they are empty.
    virtual void UpdateBoardItems(bool removeFlag, const std::vector<const CellAbstract*>& cells) = 0;
    /// Of two snapshots of one cell, the later wins.
    virtual void UpdateBoardItems(const std::vector<MergeGameCellModel>& cells) = 0;
    virtual BoardRows ReadBoard() const = 0;

    virtual void CleanupVisibility() = 0;
    virtual void WriteVisibility(const std::vector<VisibilityEntry>& entries) = 0;
    virtual std::vector<MergeGameItem> ReadVisibility() const = 0;

    std::set<std::string> ReadUsedItemsKeys() const override = 0;
    std::vector<int> GetBlockersIndexes() const override = 0;
};

/// What the storage of the main game and that of the events share. It reads and writes the database that it was
/// made with, and no other.
class BaseDbAccessAbstract : public virtual IBaseDbAccess
{
public:
    /// Empties every row that names a key which the keys' table no longer holds, or holds without its text, as only a
    /// damaged save has them. Such a row shows nothing; left as it was, it would show the item of the next key stored,
    /// which may take the lost key's number, and a stack would give the item under it without taking it. Runs before
    /// anything reads or writes the boards. False when the database fails.
    static bool EmptyRowsOfLostKeys(Database::IDatabaseConnection& connection);
    /// Deletes every row of a board's cell but the one that the board shows, as only a damaged save holds more than
    /// one: the others came back, item and all, once the shown one had been emptied by the move that took its item
    /// away. The row kept is the last of the cell's rows with an item, or the last of all when none has one. Runs
    /// before anything reads the boards, when no view holds the number of a row. False when the database fails.
    static bool KeepOneRowPerCell(Database::IDatabaseConnection& connection);
    /// Whether the content's schema has made the boards' tables, which a content without boards does not.
    static bool HoldsBoards(Database::IDatabaseConnection& connection);

    void CleanupBoard() override;
    void WriteBoard(const IBoardCells& board) override;
    void UpdateBoardItems(bool removeFlag, const std::vector<const CellAbstract*>& cells) override;
    void UpdateBoardItems(const std::vector<MergeGameCellModel>& cells) override;
    BoardRows ReadBoard() const override;

    void CleanupVisibility() override;
    void WriteVisibility(const std::vector<VisibilityEntry>& entries) override;
    std::vector<MergeGameItem> ReadVisibility() const override;

    std::vector<int> GetBlockersIndexes() const override;

protected:
    static constexpr const char* TableName = "merge_game_items";

    BaseDbAccessAbstract(MergeEntityType typeBoard, MergeEntityType typeItemVisibility, DataRequesterLocal* database);

    ConsoleLogger Logger() const { return ConsoleLogger(typeid(*this)); }

    /// Null, with an error line, once the database it was made with has closed.
    DataRequesterLocal* Database() const;
    /// Runs a named query that changes data; false when it fails.
    template <class... Arguments>
    bool ExecuteNamed(std::string_view name, const Arguments&... arguments) const
    {
        DataRequesterLocal* requester = Database();
        return requester != nullptr && requester->ExecuteNamed(name, arguments...);
    }
    /// Runs a named query and gives its columns; none when the database has closed.
    template <class... Arguments>
    ColumnTable GetNamedData(std::string_view name, const Arguments&... arguments) const
    {
        DataRequesterLocal* requester = Database();
        return requester != nullptr ? requester->GetNamedData(name, arguments...) : ColumnTable();
    }

    /// Lets the rows of a transaction give "key_id" as the key's text.
    static void AddForeignKeyBuilder(DataAccessLayer::TransactionBuilder& transaction);
    bool Execute(DataAccessLayer::TransactionBuilder& transaction) const;
    static DbValue NullIfEmpty(const std::string& text);

    /// Inserts rows. One whose fields at the positions `keyMap` match a stored row replaces it, and keeps its id.
    void ReplaceRows(std::vector<std::string> fields, std::vector<int> keyMap,
                     const std::vector<std::vector<DbValue>>& rows) const;

    /// With `leftJoin` rows without a key are kept; with `checkData` rows without data are dropped.
    std::vector<MergeGameItem> ReadItems(MergeEntityType type, std::string_view orderField, bool leftJoin,
                                         bool checkData) const;
    std::set<std::string> ReadKeysOfTypes(const std::vector<MergeEntityType>& entityTypes) const;
    /// The column "tag", as far as it holds integers. `caller` opens the error lines.
    std::vector<int> ReadTags(const ColumnTable& result, std::string_view caller) const;

    /// The default, unless the result is one value of that very type.
    template <class T>
    static T GetSingleResult(const ColumnTable& result, std::string_view columnName, T defaultValue)
    {
        const DbValue* value = FindSingleResult(result, columnName, DbValue::KindOf<T>());
        return value ? *value->GetIf<T>() : defaultValue;
    }

private:
    static const DbValue* FindSingleResult(const ColumnTable& result, std::string_view columnName, DbValue::Kind kind);

    MergeEntityType typeBoard;
    MergeEntityType typeItemVisibility;
    Ref<DataRequesterLocal> database;
};

} // namespace Game::MergeGames::Common
