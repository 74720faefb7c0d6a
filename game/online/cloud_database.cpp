#include "game/online/cloud_database.h"

#include "engine/core/logger.h"
#include "engine/persistence/sqlite/db_value.h"
#include "engine/persistence/sqlite/sqlite_backup_builder.h"
#include "engine/persistence/sqlite/sqlite_connection.h"
#include "engine/resources/zip/zip_reader.h"
#include "engine/resources/zip/zip_writer.h"
#include "platform/os/files.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace Game::Helpers::CloudDatabase
{
namespace
{

const OrvelEngine::ConsoleLogger Logger("CloudHelper");

constexpr const char* PlayerIdKey = "user_id";
/// The other device's registration, which a device not yet registered would adopt, posting into that player's entry.
constexpr const char* LeaderboardRegIdKey = "leaderboard_reg_id";
/// A save of the whole game, every level and event played, is about 200 KiB. A download that unpacks to more than
/// five times that is no save of this game, and is refused before it can fill the disk.
constexpr std::uint64_t MaxUnpackedSave = 1024 * 1024;

/// An open database that closes itself.
class Database
{
public:
    explicit Database(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        {
            Logger.Error("Can't open the downloaded progress: " + Error());
            Close();
        }
        else
        {
            sqlite3_busy_timeout(handle, 2000);
        }
    }
    ~Database() { Close(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool IsOpen() const { return handle != nullptr; }
    std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

    /// The first column of the first row, as text, with text parameters bound in order; none when the statement
    /// fails or gives no row.
    std::optional<std::string> Text(const char* sql, const std::vector<std::string>& parameters = {})
    {
        sqlite3_stmt* statement = nullptr;
        std::optional<std::string> text;
        bool ready = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK;
        for (std::size_t i = 0; ready && i < parameters.size(); ++i)
        {
            ready = sqlite3_bind_text(statement, static_cast<int>(i + 1), parameters[i].c_str(),
                                      static_cast<int>(parameters[i].size()), SQLITE_TRANSIENT) == SQLITE_OK;
        }
        if (ready && sqlite3_step(statement) == SQLITE_ROW)
        {
            const auto* cell = sqlite3_column_text(statement, 0);
            text = cell ? reinterpret_cast<const char*>(cell) : "";
        }
        sqlite3_finalize(statement);
        return text;
    }

    /// Runs a statement with text parameters bound in order.
    bool Run(const char* sql, const std::vector<std::string>& parameters = {})
    {
        sqlite3_stmt* statement = nullptr;
        bool done = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK;
        for (std::size_t i = 0; done && i < parameters.size(); ++i)
        {
            done = sqlite3_bind_text(statement, static_cast<int>(i + 1), parameters[i].c_str(),
                                     static_cast<int>(parameters[i].size()), SQLITE_TRANSIENT) == SQLITE_OK;
        }
        done = done && sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_finalize(statement);
        if (!done)
        {
            Logger.Error("Can't bind the downloaded progress: " + Error());
        }
        return done;
    }

    bool Close()
    {
        const bool closed = handle == nullptr || sqlite3_close(handle) == SQLITE_OK;
        handle = nullptr;
        return closed;
    }

private:
    sqlite3* handle = nullptr;
};

using OrvelEngine::Database::Schema::SchemaScript;
using OrvelEngine::Database::SQLite::OpenFlags;
using OrvelEngine::Database::SQLite::SqliteConnection;

/// The tables that the new database takes from the game's own scripts, never from a download: the applied versions,
/// and the queries, which are content and would otherwise let a download choose what the game runs.
constexpr std::array<std::string_view, 2> OwnTables = {"schema", "querys"};
/// No single value of a save comes near this; a longer one is no save of this game.
constexpr int MaxDownloadedValue = 1024 * 1024;
/// A reading of a 1 MiB save takes a few hundred thousand steps of SQLite's machine. This many is work without end.
constexpr int MaxReadingSteps = 200'000'000;
constexpr int StepsPerCheck = 1000;

/// A prepared statement that finalises itself; none when the text does not prepare.
class Statement
{
public:
    Statement(sqlite3* database, const std::string& sql)
    {
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &handle, nullptr) != SQLITE_OK)
        {
            sqlite3_finalize(handle);
            handle = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return handle != nullptr; }
    sqlite3_stmt* Get() const { return handle; }
    std::string Text(int column) const
    {
        const auto* cell = sqlite3_column_text(handle, column);
        return cell ? reinterpret_cast<const char*>(cell) : "";
    }

private:
    sqlite3_stmt* handle = nullptr;
};

std::string Quoted(std::string_view name)
{
    std::string quoted = "\"";
    for (const char c : name)
    {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + '"';
}

struct SchemaObject
{
    std::string type;
    std::string name;
    std::string sql;
    std::int64_t rootpage = 0;

    bool operator<(const SchemaObject& other) const
    {
        return std::tie(type, name, sql) < std::tie(other.type, other.name, other.sql);
    }
};

std::vector<SchemaObject> SchemaObjects(sqlite3* database)
{
    std::vector<SchemaObject> objects;
    Statement query(database, "SELECT type, name, ifnull(sql, ''), ifnull(rootpage, 0) FROM sqlite_schema");
    while (query && sqlite3_step(query.Get()) == SQLITE_ROW)
    {
        objects.push_back({query.Text(0), query.Text(1), query.Text(2), sqlite3_column_int64(query.Get(), 3)});
    }
    return objects;
}

/// What SQLite itself made of a table row of the schema, which may differ from the type that the row claims.
std::string TableKind(sqlite3* database, const std::string& name)
{
    Statement query(database, "SELECT type FROM pragma_table_list WHERE schema = 'main' AND name = ?1");
    if (query && sqlite3_bind_text(query.Get(), 1, name.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(query.Get()) == SQLITE_ROW)
    {
        return query.Text(0);
    }
    return "unknown object";
}

std::vector<std::string> ColumnsOf(sqlite3* database, const std::string& table)
{
    std::vector<std::string> columns;
    Statement query(database, "SELECT name FROM pragma_table_info(?1)");
    if (query && sqlite3_bind_text(query.Get(), 1, table.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK)
    {
        while (sqlite3_step(query.Get()) == SQLITE_ROW)
        {
            columns.push_back(query.Text(0));
        }
    }
    return columns;
}

bool StartsWithNoCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() &&
           sqlite3_strnicmp(text.data(), start.data(), static_cast<int>(start.size())) == 0;
}

/// Why the download holds what no save of this game holds: a trigger, a view or a virtual table runs SQL of its
/// author's as the game reads or writes it. The schema's rows are the author's too, so a table is judged by what
/// SQLite built of it, and a table or an index must have pages of its own.
std::optional<std::string> ForeignObject(sqlite3* database, const std::vector<SchemaObject>& objects)
{
    for (const SchemaObject& object : objects)
    {
        if (object.type != "table" && object.type != "index")
        {
            return "it holds the " + object.type + " '" + object.name + "'";
        }
        if (object.type == "table")
        {
            if (const std::string kind = TableKind(database, object.name); kind != "table")
            {
                return "it holds the " + (kind == "virtual" ? "virtual table" : kind) + " '" + object.name + "'";
            }
        }
        if (object.rootpage <= 0)
        {
            return "it holds the " + object.type + " '" + object.name + "' without pages of its own";
        }
    }
    return std::nullopt;
}

std::optional<int> ScriptVersion(const SchemaScript& script)
{
    const auto version = OrvelEngine::DbValue(script.name.substr(0, script.name.find('_'))).As<int>();
    return version && *version > 0 ? version : std::nullopt;
}

/// The version that the download records under `key`, when our scripts know it.
std::optional<int> KnownVersion(sqlite3* database, const char* key, const std::vector<SchemaScript>& scripts)
{
    Statement query(database, "SELECT CAST(value AS TEXT) FROM schema WHERE key = ?1");
    if (!query || sqlite3_bind_text(query.Get(), 1, key, -1, SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_step(query.Get()) != SQLITE_ROW)
    {
        return std::nullopt;
    }
    const auto version = OrvelEngine::DbValue(query.Text(0)).As<int>();
    // Only a version that one of the scripts leaves a database at; any other was made by none of them.
    if (!version || std::ranges::none_of(
                        scripts, [&version](const SchemaScript& script) { return ScriptVersion(script) == version; }))
    {
        return std::nullopt;
    }
    return version;
}

/// Brings a new database to the given versions of the game's own schema.
bool CreateSchema(SqliteConnection& connection, const SaveSchema& schema, int engineVersion, int gameVersion)
{
    const auto upTo = [](const std::vector<SchemaScript>& scripts, int version) {
        return [&scripts, version](const std::string&) {
            std::vector<SchemaScript> chosen;
            std::ranges::copy_if(scripts, std::back_inserter(chosen), [version](const SchemaScript& script) {
                return ScriptVersion(script).value_or(0) <= version;
            });
            return chosen;
        };
    };
    using OrvelEngine::Database::Schema::SchemaUpdater;
    return SchemaUpdater("db_schema_engine", "engine_version", connection, upTo(schema.engine, engineVersion))
               .ExecuteUpdate() &&
           SchemaUpdater("db_schema_game", "game_version", connection, upTo(schema.game, gameVersion)).ExecuteUpdate();
}

/// Copies the rows of each of the game's tables that the download holds, column by column as the new database
/// names them. Nothing is copied unless everything is.
bool CopyRows(sqlite3* from, sqlite3* to, const std::vector<SchemaObject>& tables)
{
    if (sqlite3_exec(to, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        return false;
    }
    bool copied = true;
    for (const SchemaObject& table : tables)
    {
        if (!copied)
        {
            break;
        }
        const std::vector<std::string> theirs = ColumnsOf(from, table.name);
        std::string columns;
        std::string places;
        int count = 0;
        for (const std::string& column : ColumnsOf(to, table.name))
        {
            if (std::ranges::find(theirs, column) != theirs.end())
            {
                columns += (count ? "," : "") + Quoted(column);
                places += (count ? ",?" : "?");
                ++count;
            }
        }
        if (count == 0)
        {
            continue;
        }
        // The rows keep their ids and their order, which the game's lists are read in.
        Statement rowidTable(to, "SELECT wr = 0 FROM pragma_table_list WHERE schema = 'main' AND name = ?1");
        if (rowidTable &&
            sqlite3_bind_text(rowidTable.Get(), 1, table.name.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(rowidTable.Get()) == SQLITE_ROW && sqlite3_column_int(rowidTable.Get(), 0) == 1)
        {
            columns = "rowid," + columns;
            places += ",?";
            ++count;
        }
        Statement read(from, "SELECT " + columns + " FROM " + Quoted(table.name) +
                                 (columns.starts_with("rowid,") ? " ORDER BY rowid" : ""));
        Statement write(to,
                        "INSERT OR REPLACE INTO " + Quoted(table.name) + " (" + columns + ") VALUES (" + places + ")");
        copied = read && write;
        int step = SQLITE_DONE;
        while (copied && (step = sqlite3_step(read.Get())) == SQLITE_ROW)
        {
            for (int column = 0; copied && column < count; ++column)
            {
                copied =
                    sqlite3_bind_value(write.Get(), column + 1, sqlite3_column_value(read.Get(), column)) == SQLITE_OK;
            }
            copied = copied && sqlite3_step(write.Get()) == SQLITE_DONE && sqlite3_reset(write.Get()) == SQLITE_OK;
        }
        copied = copied && step == SQLITE_DONE;
        if (!copied)
        {
            Logger.Error("Can't copy the table '" + table.name +
                         "' of the downloaded progress: " + sqlite3_errmsg(from) + "; " + sqlite3_errmsg(to));
        }
    }
    // An id handed out once is not handed out again: each counter keeps the larger of the two.
    Statement sequences(from, "SELECT name, seq FROM sqlite_sequence");
    Statement keep(to, "INSERT INTO sqlite_sequence (name, seq) SELECT ?1, ?2 WHERE NOT EXISTS "
                       "(SELECT 1 FROM sqlite_sequence WHERE name = ?1)");
    Statement raise(to, "UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1");
    while (copied && sequences && sqlite3_step(sequences.Get()) == SQLITE_ROW)
    {
        const std::string name = sequences.Text(0);
        if (std::ranges::none_of(tables, [&name](const SchemaObject& table) { return table.name == name; }))
        {
            continue;
        }
        for (const Statement* write : {&raise, &keep})
        {
            copied = copied && *write &&
                     sqlite3_bind_text(write->Get(), 1, name.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                     sqlite3_bind_int64(write->Get(), 2, sqlite3_column_int64(sequences.Get(), 1)) == SQLITE_OK &&
                     sqlite3_step(write->Get()) == SQLITE_DONE && sqlite3_reset(write->Get()) == SQLITE_OK;
        }
    }
    if (!copied || sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        sqlite3_exec(to, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

/// Reads the download and fills the new database; the reason for a refusal otherwise.
std::optional<std::string> RebuildFrom(SqliteConnection& download, const std::string& target, const SaveSchema& schema)
{
    sqlite3* from = download.Handler();
    // Whatever the file's schema says may run only what is harmless, and only for a bounded time.
    sqlite3_exec(from, "PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr);
    sqlite3_limit(from, SQLITE_LIMIT_LENGTH, MaxDownloadedValue);
    int steps = 0;
    sqlite3_progress_handler(
        from, StepsPerCheck,
        [](void* counted) { return (*static_cast<int*>(counted) += StepsPerCheck) > MaxReadingSteps ? 1 : 0; }, &steps);

    Statement check(from, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.Get()) != SQLITE_ROW || check.Text(0) != "ok")
    {
        return "it fails the quick check";
    }
    const std::vector<SchemaObject> objects = SchemaObjects(from);
    if (const auto foreign = ForeignObject(from, objects))
    {
        return foreign;
    }
    const auto engineVersion = KnownVersion(from, "engine_version", schema.engine);
    const auto gameVersion = KnownVersion(from, "game_version", schema.game);
    if (!engineVersion || !gameVersion)
    {
        return std::string("it records no schema version that this game knows");
    }

    SqliteConnection fresh;
    fresh.KeepStorageFailuresToItself();
    if (!fresh.Open(target, false) || !CreateSchema(fresh, schema, *engineVersion, *gameVersion))
    {
        return std::string("the new database could not be made");
    }
    // Each object must be one that the game's own scripts make at these versions, word for word.
    const std::vector<SchemaObject> ownObjects = SchemaObjects(fresh.Handler());
    const std::set<SchemaObject> own(ownObjects.begin(), ownObjects.end());
    std::vector<SchemaObject> tables;
    for (const SchemaObject& object : objects)
    {
        if (!own.contains(object))
        {
            return "it holds the " + object.type + " '" + object.name + "', which is not the game's";
        }
        if (object.type == "table" && !StartsWithNoCase(object.name, "sqlite_") &&
            std::ranges::find(OwnTables, object.name) == OwnTables.end())
        {
            tables.push_back(object);
        }
    }
    if (std::ranges::none_of(tables, [](const SchemaObject& table) { return table.name == "g_values"; }))
    {
        return std::string("it holds no global values");
    }
    if (!CopyRows(from, fresh.Handler(), tables))
    {
        return std::string("its rows could not be copied");
    }
    if (!fresh.Close(false))
    {
        return std::string("the new database could not be closed");
    }
    return std::nullopt;
}

} // namespace

SaveSchema SaveSchema::BuiltIn()
{
    using OrvelEngine::Database::Schema::SchemaUpdater;
    return {SchemaUpdater::BuiltInScripts("db_schema_engine"), SchemaUpdater::BuiltInScripts("db_schema_game")};
}

bool Rebuild(const std::string& download, const std::string& target, const SaveSchema& schema)
{
    std::optional<std::string> refusal;
    {
        SqliteConnection reader(OpenFlags::OpenReadonly);
        // A download that fails, or a new file that can't be made, refuses the cloud's copy and stops nothing else.
        reader.KeepStorageFailuresToItself();
        refusal = reader.TryOpen(download) == OrvelEngine::Database::ResultCode::Ok
                      ? RebuildFrom(reader, target, schema)
                      : std::optional<std::string>("it cannot be opened as a database");
        reader.Close(false);
    }
    if (!refusal)
    {
        return true;
    }
    Logger.Error("The downloaded progress is refused: " + *refusal);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    {
        (void)Files::Remove(target + suffix);
    }
    return false;
}

bool Backup(const std::string& database, const std::string& copy)
{
    if (const Result<> created = Files::CreateFolder(std::filesystem::path(copy).parent_path()); !created)
    {
        Logger.Error(created.Error());
        return false;
    }
    // The game's connection writes ahead of its log, so a reader is never kept waiting by it.
    return OrvelEngine::SQLite::SqliteBackupBuilder(database, copy).CreateBackup();
}

std::optional<std::string> Zip(const std::string& file, const std::string& archive)
{
    {
        DovaDiz::ZipWriter writer(archive);
        writer.SetCompressLevel(DovaDiz::ZipWriter::BestLevel);
        if (!writer.AddFile(file, std::filesystem::path(file).filename().string()) || !writer.Dispose())
        {
            Logger.Error("Can't pack the progress for the upload");
            return std::nullopt;
        }
    }
    Result<std::string> bytes = Files::ReadText(archive);
    if (!bytes)
    {
        Logger.Error(bytes.Error());
        return std::nullopt;
    }
    return std::move(*bytes);
}

bool Unzip(const std::string& archiveBytes, const std::string& entry, const std::string& target)
{
    if (const Result<> created = Files::CreateFolder(std::filesystem::path(target).parent_path()); !created)
    {
        Logger.Error(created.Error());
        return false;
    }
    DovaDiz::ZipReader reader;
    if (!reader.OpenBuffer(std::vector<std::uint8_t>(archiveBytes.begin(), archiveBytes.end())))
    {
        return false;
    }
    const auto found = reader.LocateEntry(entry, true);
    if (!found)
    {
        Logger.Error("Entry " + entry + " not found");
        return false;
    }
    if (!reader.SaveEntryToFile(*found, target, MaxUnpackedSave))
    {
        Logger.Error("Can't decompress zip entry " + found->FileName);
        return false;
    }
    return true;
}

bool BindToPlayer(const std::string& database, const std::string& playerId)
{
    if (playerId.empty())
    {
        Logger.Error("There is no player to bind the downloaded progress to");
        return false;
    }
    bool bound = false;
    {
        Database file(database);
        if (!file.IsOpen())
        {
            return false;
        }
        if (file.Text("PRAGMA quick_check") != "ok" ||
            file.Text("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'g_values'") != "1")
        {
            Logger.Error("The downloaded progress is no game database");
            return false;
        }
        const std::string tag = "System." + OrvelEngine::DbValue::KindName(OrvelEngine::DbValue::Kind::String);
        bound = file.Run("BEGIN IMMEDIATE") &&
                file.Run("INSERT OR REPLACE INTO g_values (id, name, value, type) "
                         "VALUES ((SELECT id FROM g_values WHERE name = ?1), ?1, ?2, ?3)",
                         {PlayerIdKey, playerId, tag}) &&
                file.Run("DELETE FROM g_values WHERE name = ?1", {LeaderboardRegIdKey}) && file.Run("COMMIT");
        if (!bound)
        {
            file.Run("ROLLBACK");
        }
        bound = file.Close() && bound;
    }
    return bound;
}

std::optional<int> GlobalInteger(const std::string& database, const std::string& name)
{
    Database file(database);
    if (!file.IsOpen())
    {
        return std::nullopt;
    }
    const std::optional<std::string> stored = file.Text("SELECT value FROM g_values WHERE name = ?1", {name});
    return file.Close() && stored ? OrvelEngine::DbValue(*stored).As<int>() : std::nullopt;
}

namespace
{

/// Moves what the old save committed into its own file, so that removing its journals loses nothing. A save that is
/// still in use, or whose log can't be emptied, is not to be replaced.
bool FoldInTheLog(const std::string& target)
{
    if (!Files::IsFile(target))
    {
        return true;
    }
    sqlite3* handle = nullptr;
    bool folded = sqlite3_open_v2(target.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (folded)
    {
        sqlite3_busy_timeout(handle, 2000);
        // Reading the schema also rolls back what a journal left half done.
        Statement checkpoint(handle, "PRAGMA wal_checkpoint(TRUNCATE)");
        folded = checkpoint && sqlite3_step(checkpoint.Get()) == SQLITE_ROW &&
                 sqlite3_column_int(checkpoint.Get(), 0) == 0 && sqlite3_column_int(checkpoint.Get(), 1) <= 0;
    }
    if (!folded)
    {
        Logger.Error("The progress in place can't be made whole before its replacement: " +
                     std::string(handle ? sqlite3_errmsg(handle) : "out of memory"));
    }
    folded = sqlite3_close(handle) == SQLITE_OK && folded;
    if (folded && Files::IsFile(target + "-wal") && Files::ReadText(target + "-wal").ValueOr("x") != "")
    {
        Logger.Error("The progress in place still has a log: it is kept");
        folded = false;
    }
    return folded;
}

} // namespace

bool Replace(const std::string& source, const std::string& target)
{
    Result<std::string> bytes = Files::ReadText(source);
    if (!bytes)
    {
        Logger.Error(bytes.Error());
        return false;
    }
    if (!FoldInTheLog(target))
    {
        return false;
    }
    // The old database's journals now hold nothing; left beside the new file they would be read into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
    {
        if (const Result<> removed = Files::Remove(target + suffix); !removed)
        {
            Logger.Error(removed.Error());
            return false;
        }
    }
    if (const Result<> written = Files::WriteAtomically(target, *bytes); !written)
    {
        Logger.Error(written.Error());
        return false;
    }
    (void)Files::Remove(source);
    return true;
}

} // namespace Game::Helpers::CloudDatabase
