/*
 * Stores the main merge game: inventory slots, open tasks, the item stack and shown comments are
 * rows told apart by entity type, beside the board that the base class handles. For slots, tasks
 * and stacked items the tag is the position, and writes find the row to replace by type and tag.
 * The Number functions restore an unbroken run of positions in a damaged save, which those writes
 * and the ordered reads build on. Progress texts go through DataAccess as global texts instead.
 */
#include "game/merge/common/storage/main_db_access.h"

#include "engine/persistence/builders/transaction_builder.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/sqlite/database_connection.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/views/task_board_abstract.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

using Common::DataMapper;
using Common::MergeGameItem;
using enum Common::MergeEntityType;

namespace
{

/// Runs `mend` where `count` finds rows that a damaged save holds, and logs `found` with their number.
bool Mend(Database::IDatabaseConnection& connection, const std::string& count, const std::string& found,
          const std::string& mend)
{
    // A failed count gives no value and ends in false, whereas a count of 0 is success without any
    // write or log line.
    const std::optional<std::int64_t> rows = connection.Read<std::int64_t>(count);
    if (!rows)
    {
        return false;
    }
    if (*rows == 0)
    {
        return true;
    }
    ConsoleLogger(typeid(DbAccess)).Error(found + ": " + std::to_string(*rows));
    return connection.ExecuteQuery(mend);
}

} // namespace

void IDbAccess::Describe(Type<IDbAccess>& type)
{
    using Self = IDbAccess;
    type.Base<Common::IBaseDbAccess>()
        .Method("WriteInventory", &Self::WriteInventory)
        .Method("AddSlotToInventory", &Self::AddSlotToInventory)
        .Method("ReadInventory", &Self::ReadInventory)
        .Method("ReadTasks", &Self::ReadTasks)
        .Method("WriteItemCommmentVisibility", &Self::WriteItemCommmentVisibility)
        .Method("IsItemCommentShown", &Self::IsItemCommentShown)
        .Method("AddItemToStack", &Self::AddItemToStack)
        .Method("AddItemsToStack", &Self::AddItemsToStack)
        .Method("TryGetTopItemFromStack", &Self::TryGetTopItemFromStack)
        .Method("RemoveTopItemFromStack", &Self::RemoveTopItemFromStack);
}

void DbAccess::Describe(Type<DbAccess>& type)
{
    // Scripts run the migration on the game's database as it is open now.
    type.Base<IDbAccess>().Constructor<>().StaticMethod(
        "MigrateBlockers", [] { return DbAccess::MigrateBlockers(*DataRequesterLocal::Instance()); });
}

DbAccess::DbAccess() : BaseDbAccessAbstract(MergeGameBoard, MergeGameItemVisibility, DataRequesterLocal::Instance()) {}

DbAccess::DbAccess(DataRequesterLocal& database)
    : BaseDbAccessAbstract(MergeGameBoard, MergeGameItemVisibility, &database)
{
}

// Turns the old blocker rows of the board into rows with the blocked key and no data. Gives the
// number of rows changed, 0 when there were none, or -1 on failure.
int DbAccess::MigrateBlockers(DataRequesterLocal& database)
{
    constexpr int Failed = -1;
    const ColumnTable result = database.GetNamedData("MergeOldBlockers", MergeGameBoard);
    if (!result.contains("id"))
    {
        // A table without any column means that no old blockers were found; columns without "id"
        // mean a result that can't be used.
        return result.empty() ? 0 : Failed;
    }

    DataAccessLayer::TransactionBuilder transaction;
    AddForeignKeyBuilder(transaction);
    auto& updates = transaction.AddUpdateQuery(TableName, {"id", "key_id", "data"});
    const std::vector<DbValue>& ids = ColumnOf(result, "id");
    for (const DbValue& id : ids)
    {
        if (!id.GetIf<std::int32_t>())
        {
            EngineLog.Error("MigrateBlockers. Incorrect column id");
            // Nothing has been written yet, as the transaction is executed only after the loop, so
            // one bad id leaves every row as it was.
            return Failed;
        }
        updates.UpdateRowValues({id, DataMapper::BlockedKey, nullptr});
    }
    return database.ExecuteQuery(transaction.Build()) ? static_cast<int>(ids.size()) : Failed;
}

bool DbAccess::NumberInventorySlots(Database::IDatabaseConnection& connection)
{
    // Copies must be emptied before the numbering: they are recognised by sharing a tag, and
    // afterwards each row has a tag of its own. If the first step fails, the second doesn't run.
    return EmptyCopiedPlaces(connection, MergeGameInventory, "an inventory slot's") &&
           NumberPlaces(connection, MergeGameInventory, "Inventory slots");
}

bool DbAccess::NumberOpenTasks(Database::IDatabaseConnection& connection)
{
    return NumberPlaces(connection, MergeGameTaskBoard, "Open tasks");
}

bool DbAccess::NumberStackedItems(Database::IDatabaseConnection& connection)
{
    // Stack positions start at 1, to agree with AddItemsToStack, which raises the height before it
    // uses it.
    return EmptyCopiedPlaces(connection, MergeGameItemsStack, "a stacked") &&
           NumberPlaces(connection, MergeGameItemsStack, "Stacked items", 1);
}

// Among rows of one type with the same tag and key, the one with the lowest id keeps its item. The
// others lose key and data but stay as rows, so NumberPlaces then gives them places of their own.
// Rows without a key are left out, or empty places under one tag would count as copies of each
// other.
bool DbAccess::EmptyCopiedPlaces(Database::IDatabaseConnection& connection, Common::MergeEntityType type,
                                 std::string_view what)
{
    const std::string copies =
        Format("SELECT id FROM (SELECT id,ROW_NUMBER() OVER (PARTITION BY tag,key_id ORDER BY id) AS copy FROM {0} "
               "WHERE type={1} AND key_id IS NOT NULL) WHERE copy>1",
               TableName, static_cast<int>(type));
    return Mend(connection, Format("SELECT COUNT(*) FROM ({0})", copies),
                Format("Copies of {0} item are emptied", what),
                Format("UPDATE {0} SET key_id=NULL,data=NULL WHERE id IN ({1})", TableName, copies));
}

// Numbers the rows of a type without gaps from `first`, in the order of tag and then id. With
// `first` 0, the rows 4, 6 and 7 with tags 0, 2 and 2 get 0, 1 and 2, so only row 6 changes.
bool DbAccess::NumberPlaces(Database::IDatabaseConnection& connection, Common::MergeEntityType type,
                            std::string_view what, int first)
{
    // Places under one number keep the order of their rows.
    const std::string places =
        Format("SELECT id,tag,ROW_NUMBER() OVER (ORDER BY tag,id)-1+{2} AS place FROM {0} WHERE type={1}", TableName,
               static_cast<int>(type), first);
    // IS NOT also holds for a NULL tag, which a plain inequality would pass over, leaving that row
    // without a number.
    return Mend(connection, Format("SELECT COUNT(*) FROM ({0}) WHERE tag IS NOT place", places),
                std::string(what) + " out of place are numbered again",
                Format("UPDATE {0} SET tag=places.place FROM ({1}) AS places WHERE {0}.id=places.id AND {0}.tag IS NOT "
                       "places.place",
                       TableName, places));
}

void DbAccess::WriteInventory(const std::vector<std::string>& keys)
{
    std::vector<std::vector<DbValue>> rows;
    for (std::size_t slot = 0; slot < keys.size(); ++slot)
    {
        rows.push_back({MergeGameInventory, slot, NullIfEmpty(keys[slot])});
    }
    // Only the slots up to the size of `keys` are written; an empty key stores an empty slot, not
    // a missing one.
    ReplaceRows({"type", "tag", "key_id"}, {0, 1}, rows);
}

void DbAccess::AddSlotToInventory()
{
    ExecuteNamed("MergeAddSlot", MergeGameInventory);
}

std::vector<MergeGameItem> DbAccess::ReadInventory() const
{
    // The left join keeps slots without an item, so that empty slots still show up in the
    // inventory.
    return ReadItems(MergeGameInventory, "tag", true, false);
}

void DbAccess::WriteTasks(const Common::TaskBoardAbstract& taskBoard)
{
    const auto items = taskBoard.GetLockedItems();
    DataAccessLayer::TransactionBuilder transaction;
    // The query gets the number of items, which is the first position that the loop below doesn't
    // write. It shares the transaction with the new rows, so a shorter list and the clearing of
    // its old tail are stored together.
    transaction.StringBuilder() += QueriesHolder::GetQuery("MergeEmptyRowsFrom", MergeGameTaskBoard, items.size());
    AddForeignKeyBuilder(transaction);
    auto& rows = transaction.AddInsertReplaceQuery(TableName, {0, 1}, {"type", "tag", "key_id", "data"});
    for (std::size_t position = 0; position < items.size(); ++position)
    {
        const auto& item = *items[position];
        rows.AddRowValues({MergeGameTaskBoard, position, NullIfEmpty(item.Key()), NullIfEmpty(item.GetData())});
    }
    Execute(transaction);
}

std::vector<MergeGameItem> DbAccess::ReadTasks() const
{
    // Without the left join, rows that have no key, such as emptied ones, are not given as tasks.
    return ReadItems(MergeGameTaskBoard, "tag", false, false);
}

void DbAccess::WriteItemCommmentVisibility(const Common::IBoardItem& item)
{
    // The row's existence is the whole record. Both fields are matched, so showing the comment
    // again adds no second row.
    ReplaceRows({"type", "key_id"}, {0, 1}, {{MergeGameItemCommentVisibility, DataMapper::ToKey(item)}});
}

bool DbAccess::IsItemCommentShown(const Common::IBoardItem& item) const
{
    const ColumnTable result = GetNamedData("MergeTagsOfKey", MergeGameItemCommentVisibility, DataMapper::ToKey(item));
    // Counts rows and ignores the tag's value, which the write above doesn't supply.
    return !ColumnOf(result, "tag").empty();
}

void DbAccess::AddItemToStack(const std::string& itemKey)
{
    AddItemsToStack({itemKey});
}

void DbAccess::AddItemsToStack(const std::vector<std::string>& itemsKeys)
{
    // An empty stack falls back to 0, so its first item gets position 1. With a height of 4, two
    // keys get 5 and 6, and the last key given ends up highest.
    int top = GetSingleResult(GetNamedData("MergeStackHeight", MergeGameItemsStack), "tag", 0);
    std::vector<std::vector<DbValue>> rows;
    for (const std::string& key : itemsKeys)
    {
        rows.push_back({MergeGameItemsStack, ++top, NullIfEmpty(key)});
    }
    ReplaceRows({"type", "tag", "key_id"}, {0, 1}, rows);
}

// Only looks at the top: the item stays stacked until RemoveTopItemFromStack is called. An empty
// key from the query counts as no item.
std::optional<std::string> DbAccess::TryGetTopItemFromStack() const
{
    std::string key = GetSingleResult(GetNamedData("MergeStackTop", MergeGameItemsStack), "key", std::string());
    return key.empty() ? std::nullopt : std::optional(std::move(key));
}

bool DbAccess::RemoveTopItemFromStack()
{
    return ExecuteNamed("MergeStackPop", MergeGameItemsStack);
}

std::string DbAccess::ReadProgress(std::string_view key) const
{
    DataRequesterLocal* database = Database();
    // A closed database reads as an empty text, the error line having come from Database().
    return database != nullptr ? DataAccess::GlobalTextGet(*database, key) : std::string();
}

void DbAccess::WriteProgress(std::string_view key, std::string_view json)
{
    if (DataRequesterLocal* database = Database())
    {
        DataAccess::GlobalTextSet(*database, key, json);
    }
}

std::set<std::string> DbAccess::ReadUsedItemsKeys() const
{
    // Keys that occur only in visibility or comment rows are not reported, since those record what
    // was shown, not items in play.
    return ReadKeysOfTypes({MergeGameBoard, MergeGameTaskBoard, MergeGameInventory, MergeGameItemsStack});
}

} // namespace Game::MergeGames::MergeGame
