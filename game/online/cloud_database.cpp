#include "game/online/cloud_database.h"

#include "engine/core/logger.h"
#include "engine/persistence/db_value.h"
#include "engine/persistence/sqlite/sqlite_backup_builder.h"
#include "engine/resources/zip/zip_reader.h"
#include "engine/resources/zip/zip_writer.h"
#include "platform/os/files.h"

#include <sqlite3.h>

#include <filesystem>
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

    /// The first column of the first row, as text; none when the statement fails or gives no row.
    std::optional<std::string> Text(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        std::optional<std::string> text;
        if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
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

} // namespace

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

bool Replace(const std::string& source, const std::string& target)
{
    Result<std::string> bytes = Files::ReadText(source);
    if (!bytes)
    {
        Logger.Error(bytes.Error());
        return false;
    }
    // The database was closed cleanly, so its journals hold nothing; left beside the new file they would be read
    // into it.
    for (const char* suffix : {"-wal", "-shm"})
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
