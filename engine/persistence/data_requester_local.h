#pragma once

#include "engine/core/vocabulary.h"
#include "engine/persistence/queries_holder.h"
#include "engine/persistence/sqlite/sqlite_connection.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"

#include <array>
#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace OrvelEngine
{

/// An argument of a named query as the text that the query would hold; a text argument is only looked at.
class QueryArgument
{
public:
    QueryArgument(std::string_view text) : view(text) {}
    QueryArgument(const std::string& text) : view(text) {}
    QueryArgument(const char* text) : view(text) {}
    QueryArgument(const DbValue& value)
    {
        if (const auto* text = value.GetIf<std::string>())
        {
            view = *text;
        }
        else
        {
            Own(value.ToText());
        }
    }
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view> && !std::same_as<T, DbValue>)
    QueryArgument(const T& value)
    {
        Own(DbValue(value).ToText());
    }
    QueryArgument(const QueryArgument&) = delete;
    QueryArgument& operator=(const QueryArgument&) = delete;

    std::string_view Text() const { return owned ? std::string_view(ownText) : view; }

private:
    void Own(std::string text)
    {
        ownText = std::move(text);
        owned = true;
    }

    std::string_view view;
    /// A number's text, short enough to need no allocation.
    std::string ownText;
    bool owned = false;
};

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
    /// After the writes of a scope have been undone: its own, when it was rolled back or an exception passed through
    /// it, or those of every open scope, as each of them ends, once a write has failed. The database then holds what
    /// the enclosing scopes have written so far, or outside them what was last committed. An object that keeps in
    /// memory what it writes listens, to read that back: the next write would otherwise store the undone change.
    /// A write made while it is raised belongs to the enclosing scope. It is never raised while nothing rolls back.
    Signal<> OnRolledBack;

    /// Has `readBack`, a member function of `owner` or a lambda that uses it, called at every `OnRolledBack` for as
    /// long as the owner lives; without a database, nothing. It is how an object that keeps in memory what it has
    /// written brings that back to what the database holds.
    template <class T, class F>
    static void ReadBackOnRollback(T* owner, F readBack)
    {
        if (DataRequesterLocal* database = Instance())
        {
            database->OnRolledBack.AddListener(owner, std::move(readBack));
        }
    }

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

    /// Runs a named query that changes data. One whose placeholders each fill a whole literal or stand for a number
    /// is kept prepared and given its arguments as parameters, so that a write made again costs no parsing.
    template <class... Arguments>
    bool ExecuteNamed(std::string_view name, const Arguments&... arguments)
    {
        if constexpr (sizeof...(Arguments) > 0)
        {
            if (const QueriesHolder::KeptQuery* kept = QueriesHolder::FindKept(name))
            {
                const std::array<QueryArgument, sizeof...(Arguments)> values{QueryArgument(arguments)...};
                if (const auto done = ExecuteKept(*kept, values))
                {
                    return *done;
                }
            }
        }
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
    friend class AfterCommit;

    static std::string SelectByKey(std::string_view tableName, std::string_view valueName, std::string_view keyName,
                                   std::string_view keyValue);

    void BeginScope();
    bool EndScope(bool keep);
    /// Nothing when the query cannot take these arguments as parameters, and nothing was run.
    std::optional<bool> ExecuteKept(const QueriesHolder::KeptQuery& query, std::span<const QueryArgument> arguments);

    Database::SQLite::SqliteConnection connection;
    int scopeDepth = 0;
    bool writeFailedInScope = false;
};

} // namespace OrvelEngine
