#pragma once

#include "engine/core/vocabulary.h"
#include "engine/persistence/queries_holder.h"
#include "engine/persistence/sqlite/sqlite_connection.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine
{

/// Runs SQL on the game's database, over the one connection that the main thread shares.
/// The empty text, which is what an unknown named query gives, finds nothing and fails as a write.
class DataRequesterLocal final : public virtual Object
{
public:
    static void Describe(Type<DataRequesterLocal>& type);

    /// Opens the application's database file. When that fails there is no instance, and start-up must stop.
    static bool Initialize();
    static bool Initialize(const std::string& databaseFile);
    static void Destroy();

    /// Null before `Initialize` and after `Destroy`.
    static DataRequesterLocal* Instance();

    Database::SQLite::SqliteConnection& Connection() { return connection; }

    /// After each change that has reached the file: a write outside any scope, or the end of the outermost one.
    Signal<> OnCommitted;

    /// Inside a `TransactionScope`, a script's own "BEGIN TRANSACTION;" and "COMMIT;" act as a savepoint.
    bool ExecuteQuery(const std::string& queryText);
    bool ChangeDataByQuery(const std::string& query) { return ExecuteQuery(query); }

    /// Integers are cut to 32 bits unless the column's name ends in "_long".
    ColumnTable GetDataByQuery(std::string_view query) { return connection.ReadColumnsToDictionary(query); }

    /// One T for each row; see `Database::Models::ColumnName`.
    template <class T>
    std::vector<T> ReadRows(std::string_view queryText, int capacity = 0, bool controlModelFilling = true)
    {
        return connection.ReadRowsToModel<T>(queryText, capacity, controlModelFilling);
    }

    template <class Key, class Mapped, class Comparer = std::less<>>
    std::map<Key, Mapped, Comparer> ReadRowsToDictionary(std::string_view queryText, Comparer comparer = {})
    {
        return connection.ReadRowsToDictionary<Key, Mapped>(queryText, std::move(comparer));
    }

    /// The column `valueName` of the row whose `keyName` is `keyValue`. Only `keyValue` may come from outside.
    template <class T>
    std::optional<T> GetValue(std::string_view tableName, std::string_view valueName, std::string_view keyName,
                              std::string_view keyValue)
    {
        return connection.Read<T>(SelectByKey(tableName, valueName, keyName, keyValue));
    }

    /// Runs a named query that changes data.
    template <class... Arguments>
    bool ExecuteNamed(std::string_view name, const Arguments&... arguments)
    {
        return ExecuteQuery(QueriesHolder::GetQuery(name, arguments...));
    }

    /// Runs a named query and gives its columns.
    template <class... Arguments>
    ColumnTable GetNamedData(std::string_view name, const Arguments&... arguments)
    {
        return GetDataByQuery(QueriesHolder::GetQuery(name, arguments...));
    }

private:
    friend class TransactionScope;

    static std::string SelectByKey(std::string_view tableName, std::string_view valueName, std::string_view keyName,
                                   std::string_view keyValue);

    void BeginScope();
    bool EndScope(bool keep);

    Database::SQLite::SqliteConnection connection;
    int scopeDepth = 0;
    bool writeFailedInScope = false;
};

} // namespace OrvelEngine
