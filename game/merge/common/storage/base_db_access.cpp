/*
 * Stores boards and item visibility as rows of one table, told apart by type, with the item keys
 * as text in a second table that key_id points to. The tag of a board row is the cell's index, and
 * that of a visibility row is the level. Most writes are built with TransactionBuilder and sent by
 * Execute, and reads turn query results into rows, tags or keys. The static functions take a
 * connection directly and mend stored rows. KeepOneRowPerCell prefers rows with a key, so lost
 * keys should be emptied before it runs.
 */
#include "game/merge/common/storage/base_db_access.h"

#include "engine/persistence/builders/transaction_builder.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/sqlite/database_connection.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/views/cells.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <algorithm>
#include <limits>

namespace Game::MergeGames::Common
{
namespace
{

using DataAccessLayer::TransactionBuilder;

/// A blocked cell stores only that it is blocked; what lies under the blocker comes from the resources script.
MergeGameCellModel SnapshotOf(const CellAbstract& cell)
{
    // Built from the cell alone, the model says where the row belongs but names no item. Assign
    // adds the item, and a row saved without it empties the cell.
    MergeGameCellModel model(cell);
    if (cell.BoardItem().IsBlocked())
    {
        model.Key = DataMapper::BlockedKey;
    }
    else
    {
        model.Assign(cell.BoardItem());
    }
    return model;
}

/// Mends the rows that `rows` (a query of them) finds, with `mend`, and says how many there were; true when there are
/// none or they have been mended.
bool MendRows(Database::IDatabaseConnection& connection, const std::string& rows, std::string_view said,
              const std::string& mend)
{
    // The query is nested as a subquery, so it must be a complete SELECT without a closing
    // semicolon. A count that cannot be read is a failure, not a zero.
    const std::optional<std::int64_t> count = connection.Read<std::int64_t>(Format("SELECT COUNT(*) FROM ({0})", rows));
    if (!count)
    {
        return false;
    }
    if (*count == 0)
    {
        return true;
    }
    // Logged before mending, because afterwards the same query would find nothing.
    ConsoleLogger(typeid(BaseDbAccessAbstract)).ErrorFormat(said, *count);
    return connection.ExecuteQuery(mend);
}

} // namespace

void IBaseDbAccess::Describe(Type<IBaseDbAccess>& type)
{
    using Self = IBaseDbAccess;
    type.Method("CleanupBoard", &Self::CleanupBoard)
        .Method("UpdateBoardItems",
                [](Self& self, bool removeFlag, const std::vector<const CellAbstract*>& cells) {
                    // The lambda names the overload that takes cells and a flag, as
                    // UpdateBoardItems also exists for ready-made models.
                    self.UpdateBoardItems(removeFlag, cells);
                })
        .Method("ReadBoard", &Self::ReadBoard)
        .Method("CleanupVisibility", &Self::CleanupVisibility)
        .Method("ReadVisibility", &Self::ReadVisibility)
        .Method("ReadUsedItemsKeys", &Self::ReadUsedItemsKeys)
        .Method("GetBlockersIndexes", &Self::GetBlockersIndexes);
}

// A key counts as lost when its row is missing from the keys table or when its text is empty or
// NULL. The affected row keeps its id, type and tag, so a board's cell simply becomes empty.
bool BaseDbAccessAbstract::EmptyRowsOfLostKeys(Database::IDatabaseConnection& connection)
{
    // The game stores no empty key: an empty key has lost its text.
    constexpr const char* Lost =
        "key_id IS NOT NULL AND key_id NOT IN (SELECT key_id FROM merge_game_items_keys WHERE value<>'')";
    return MendRows(connection, Format("SELECT id FROM {0} WHERE {1}", TableName, Lost),
                    "Rows that name an item key which the save no longer holds are emptied: {0}",
                    Format("UPDATE {0} SET key_id=NULL,data=NULL WHERE {1}", TableName, Lost));
}

bool BaseDbAccessAbstract::KeepOneRowPerCell(Database::IDatabaseConnection& connection)
{
    // Only boards are treated, because they alone have one row for each type and tag. Visibility
    // may hold several rows with the same tag, one for each key.
    const std::string boards = Format("{0},{1}", static_cast<int>(MergeEntityType::MergeGameBoard),
                                      static_cast<int>(MergeEntityType::MergeEvent1Board));
    // A board reads its rows in the order of the cells and then of their numbers, and the last with an item wins.
    const std::string surplus =
        Format("SELECT id FROM (SELECT id,ROW_NUMBER() OVER (PARTITION BY type,tag ORDER BY key_id IS NULL,id DESC) "
               "AS place FROM {0} WHERE type IN ({1})) WHERE place>1",
               TableName, boards);
    // The expression key_id IS NULL is 0 for a row with an item, which sorts first, and the higher
    // id goes before the lower. If a cell has row 10 with an item, row 12 without and row 15 with
    // one, the order is 15, 10, 12, and only 15 stays.
    return MendRows(connection, surplus, "Rows of a board's cell beside the one that it shows are deleted: {0}",
                    Format("DELETE FROM {0} WHERE id IN ({1})", TableName, surplus));
}

bool BaseDbAccessAbstract::HoldsBoards(Database::IDatabaseConnection& connection)
{
    // Both tables must exist, hence 2. A query that fails yields no number, which is not equal to
    // 2 either, so the answer is false.
    return connection.Read<std::int64_t>(Format(
               "SELECT COUNT(*) FROM sqlite_schema WHERE type='table' AND name IN ('{0}','merge_game_items_keys')",
               TableName)) == 2;
}

BaseDbAccessAbstract::BaseDbAccessAbstract(MergeEntityType typeBoard, MergeEntityType typeItemVisibility,
                                           DataRequesterLocal* database)
    : typeBoard(typeBoard), typeItemVisibility(typeItemVisibility), database(database)
{
}

// The database can close while this object lives on, so the pointer has to be fetched for each use
// and tested for null.
DataRequesterLocal* BaseDbAccessAbstract::Database() const
{
    DataRequesterLocal* requester = database.Get();
    if (requester == nullptr)
    {
        Logger().Error("The database that the board's storage was made with is closed");
    }
    return requester;
}

void BaseDbAccessAbstract::CleanupBoard()
{
    ExecuteNamed("MergeEmptyRows", typeBoard);
}

void BaseDbAccessAbstract::WriteBoard(const IBoardCells& board)
{
    UpdateBoardItems(false, {board.Cells().begin(), board.Cells().end()});
}

// With removeFlag the cells are written without a key, which empties their rows and does not
// delete them. Otherwise the current content is saved, or just the marker for a blocked cell.
void BaseDbAccessAbstract::UpdateBoardItems(bool removeFlag, const std::vector<const CellAbstract*>& cells)
{
    std::vector<MergeGameCellModel> models;
    models.reserve(cells.size());
    for (const CellAbstract* cell : cells)
    {
        models.push_back(removeFlag ? MergeGameCellModel(*cell) : SnapshotOf(*cell));
    }
    UpdateBoardItems(models);
}

// Empty keys are written as NULL, so a cell can be cleared and filled through the same call. When
// an index appears more than once, the last model counts.
void BaseDbAccessAbstract::UpdateBoardItems(const std::vector<MergeGameCellModel>& cells)
{
    TransactionBuilder transaction;
    // The rows below give the key as text although the column holds an id; this tells the builder
    // in which table that text belongs.
    AddForeignKeyBuilder(transaction);
    // Positions 0 and 1, type and tag, are what identifies a row to be replaced.
    auto& inserts = transaction.AddInsertReplaceQuery(TableName, {0, 1}, {"type", "tag", "key_id", "data"});
    auto& updates = transaction.AddUpdateQuery(TableName, {"id", "key_id", "data"});
    for (auto cell = cells.begin(); cell != cells.end(); ++cell)
    {
        // One statement cannot replace a row that it has just inserted itself.
        if (std::ranges::find(cell + 1, cells.end(), cell->Index, &MergeGameCellModel::Index) != cells.end())
        {
            continue;
        }
        // A model that knows its row's id updates that row. An id of 0 means that none is known,
        // so the row is found by type and tag.
        if (cell->Id != 0)
        {
            updates.UpdateRowValues({cell->Id, NullIfEmpty(cell->Key), NullIfEmpty(cell->Data)});
        }
        else
        {
            inserts.AddRowValues({typeBoard, cell->Index, NullIfEmpty(cell->Key), NullIfEmpty(cell->Data)});
        }
    }
    Execute(transaction);
}

BoardRows BaseDbAccessAbstract::ReadBoard() const
{
    BoardRows rows;
    // The inner join leaves out rows without a key, so an empty cell has no entry in the result.
    for (const MergeGameItem& row : ReadItems(typeBoard, {}, false, false))
    {
        // A number beyond a cell's would wrap round onto one that has a row of its own.
        if (row.Tag >= 0 && row.Tag <= std::numeric_limits<int>::max())
        {
            rows[static_cast<int>(row.Tag)] = row;
        }
    }
    return rows;
}

void BaseDbAccessAbstract::CleanupVisibility()
{
    ExecuteNamed("MergeClearData", typeItemVisibility);
}

void BaseDbAccessAbstract::WriteVisibility(const std::vector<VisibilityEntry>& entries)
{
    std::vector<std::vector<DbValue>> rows;
    for (const VisibilityEntry& entry : entries)
    {
        rows.push_back({typeItemVisibility, entry.level, entry.type, entry.flags});
    }
    // Here the key belongs to the identity as well: two item types at level 3 keep a row each, and
    // saving one again replaces its flags.
    ReplaceRows({"type", "tag", "key_id", "data"}, {0, 1, 2}, rows);
}

std::vector<MergeGameItem> BaseDbAccessAbstract::ReadVisibility() const
{
    return ReadItems(typeItemVisibility, {}, false, true);
}

std::vector<int> BaseDbAccessAbstract::GetBlockersIndexes() const
{
    // Finds the cells by the marker that SnapshotOf writes in place of an item's key.
    return ReadTags(GetNamedData("MergeTagsOfKey", typeBoard, DataMapper::BlockedKey), "GetBlockersIndexes");
}

void BaseDbAccessAbstract::AddForeignKeyBuilder(TransactionBuilder& transaction)
{
    transaction.AddForeignKeyBuilder("key_id", "merge_game_items_keys", "value");
}

// False when the database is closed or the query fails.
bool BaseDbAccessAbstract::Execute(TransactionBuilder& transaction) const
{
    DataRequesterLocal* requester = Database();
    return requester != nullptr && requester->ExecuteQuery(transaction.Build());
}

// Empty text has to become NULL, since the queries here test for NULL to tell empty rows from
// filled ones.
DbValue BaseDbAccessAbstract::NullIfEmpty(const std::string& text)
{
    return text.empty() ? DbValue() : DbValue(text);
}

void BaseDbAccessAbstract::ReplaceRows(std::vector<std::string> fields, std::vector<int> keyMap,
                                       const std::vector<std::vector<DbValue>>& rows) const
{
    // Without rows there is nothing to replace, and no transaction is sent.
    if (rows.empty())
    {
        return;
    }
    TransactionBuilder transaction;
    AddForeignKeyBuilder(transaction);
    auto& query = transaction.AddInsertReplaceQuery(TableName, std::move(keyMap), std::move(fields));
    for (const auto& row : rows)
    {
        query.AddRowValues(row);
    }
    Execute(transaction);
}

// With leftJoin, rows without a key are returned too; without it they are left out. The order
// field goes into the query as it stands, so it must be a column name.
std::vector<MergeGameItem> BaseDbAccessAbstract::ReadItems(MergeEntityType type, std::string_view orderField,
                                                           bool leftJoin, bool checkData) const
{
    std::string query = Format("SELECT id,tag,k.value AS key,data FROM merge_game_items i "
                               "{0} JOIN merge_game_items_keys k USING(key_id) WHERE i.type={1}",
                               leftJoin ? "LEFT" : "INNER", static_cast<int>(type));
    if (checkData)
    {
        query += " AND data IS NOT NULL";
    }
    if (!orderField.empty())
    {
        query += Format(" ORDER BY {0}", orderField);
    }
    DataRequesterLocal* requester = Database();
    // A closed database reads like an empty table, apart from the error that Database has logged.
    return requester != nullptr ? requester->ReadRows<MergeGameItem>(query) : std::vector<MergeGameItem>();
}

// Collects the different item keys used by the given types. Types numbered 2 and 5 become the list
// "2,5" in the query, and an empty list is answered without asking the database.
std::set<std::string> BaseDbAccessAbstract::ReadKeysOfTypes(const std::vector<MergeEntityType>& entityTypes) const
{
    if (entityTypes.empty())
    {
        return {};
    }
    std::vector<std::string> numbers;
    for (const MergeEntityType type : entityTypes)
    {
        numbers.push_back(std::to_string(static_cast<int>(type)));
    }
    DataRequesterLocal* requester = Database();
    if (requester == nullptr)
    {
        return {};
    }
    const ColumnTable result =
        requester->GetDataByQuery(Format("SELECT DISTINCT(k.value) AS keys FROM merge_game_items i "
                                         "INNER JOIN merge_game_items_keys k USING(key_id) WHERE i.type IN ({0})",
                                         Strings::Join(numbers, ",")));
    if (!result.contains("keys"))
    {
        Logger().Error("ReadUsedItemsKeys. \"keys\" column is not found");
    }

    std::set<std::string> keys;
    for (const DbValue& value : ColumnOf(result, "keys"))
    {
        const auto* key = value.GetIf<std::string>();
        if (!key)
        {
            Logger().ErrorFormat("{0}. {1} is not string", "ReadUsedItemsKeys", value.ToText());
            // The first value that is not text ends the reading, and the keys found before it are
            // still returned.
            break;
        }
        // The blocked marker sits in the key column but names no item.
        if (*key != DataMapper::BlockedKey)
        {
            keys.insert(*key);
        }
    }
    return keys;
}

// The caller's name serves only the log messages. A value that is not a 32-bit integer ends the
// reading, and the tags before it are kept.
std::vector<int> BaseDbAccessAbstract::ReadTags(const ColumnTable& result, std::string_view caller) const
{
    if (!result.contains("tag"))
    {
        Logger().ErrorFormat("{0}. Column \"tag\" is not found", caller);
    }

    std::vector<int> tags;
    for (const DbValue& value : ColumnOf(result, "tag"))
    {
        const auto* tag = value.GetIf<std::int32_t>();
        if (!tag)
        {
            Logger().ErrorFormat("{0}. Incorrect query result", caller);
            break;
        }
        tags.push_back(*tag);
    }
    return tags;
}

// Gives the value only when the table has exactly one column with one row and the kind fits. A
// different shape or a NULL gives null without a message, while a wrong kind is logged. The
// pointer leads into the result, which must outlive it.
const DbValue* BaseDbAccessAbstract::FindSingleResult(const ColumnTable& result, std::string_view columnName,
                                                      DbValue::Kind kind)
{
    const std::vector<DbValue>& values = ColumnOf(result, columnName);
    if (result.size() != 1 || values.size() != 1 || values.front().IsNull())
    {
        return nullptr;
    }
    if (values.front().GetKind() == kind)
    {
        return &values.front();
    }
    EngineLog.ErrorFormat("DbAccess: GetSingleResult. Incorrect type \"{0}\". Expected type \"{1}\"",
                          DbValue::KindName(values.front().GetKind()), DbValue::KindName(kind));
    return nullptr;
}

} // namespace Game::MergeGames::Common
