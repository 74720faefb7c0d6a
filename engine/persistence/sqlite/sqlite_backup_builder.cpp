/*
 * Copies a live SQLite database into another file through SQLite's online backup, either in one
 * blocking try or in a routine that retries while the source is busy. Both ways take one backup
 * object through the same order: begin, copy, finish, then a check that the file exists. The
 * secret-free copy builds on the blocking way: it makes the backup under a temporary name, strips
 * the secret fields there, and moves the file to its final name last.
 */
#include "engine/persistence/sqlite/sqlite_backup_builder.h"

#include "engine/core/logger.h"
#include "engine/persistence/sqlite/sqlite_connection.h"
#include "platform/objects/waits.h"
#include "platform/os/files.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <utility>

namespace OrvelEngine::SQLite
{

namespace
{

using SqliteNative::Result;
using SqliteNative::ResultName;

constexpr double RetrySeconds = 0.25;

/// One run of SQLite's online backup. Whatever is still open is closed when it goes.
class Backup
{
public:
    Backup() = default;
    Backup(const Backup&) = delete;
    Backup& operator=(const Backup&) = delete;

    // The backup ends before either connection closes, since it uses both; the source, a member,
    // closes after this body. Both calls accept null, so an object that never began or has already
    // finished goes quietly.
    ~Backup()
    {
        sqlite3_backup_finish(backup);
        sqlite3_close_v2(destination);
    }

    bool Begin(const std::string& sourcePath, const std::string& destinationPath)
    {
        if (!source.Open(sourcePath, false))
        {
            EngineLog.Error("Backup error. Connection is not opened.");
            return false;
        }
        const auto opened = static_cast<Result>(sqlite3_open_v2(destinationPath.c_str(), &destination,
                                                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
        // SQLite usually hands back a handle even when opening fails; the destructor closes it.
        if (opened != Result::Ok)
        {
            EngineLog.ErrorFormat("Backup error. Can't create database for backup. {0}", ResultName(opened));
            return false;
        }
        backup = sqlite3_backup_init(destination, "main", source.Handler(), "main");
        if (backup == nullptr)
        {
            EngineLog.Error("Backup error. Can't init backup.");
        }
        return backup != nullptr;
    }

    // A step of -1 copies all the remaining pages at once, and success is Done, not Ok.
    Result CopyAllPages() { return static_cast<Result>(sqlite3_backup_step(backup, -1)); }

    /// An error of the copying itself comes back from here.
    bool Finish()
    {
        // The pointer is cleared as it is passed on, so the destructor cannot finish the same
        // backup twice.
        if (sqlite3_backup_finish(std::exchange(backup, nullptr)) != SQLITE_OK)
        {
            EngineLog.Error("Backup error. Can't finish backup.");
            return false;
        }
        const auto closed = static_cast<Result>(sqlite3_close_v2(std::exchange(destination, nullptr)));
        if (closed != Result::Ok)
        {
            EngineLog.ErrorFormat("Backup error. Connection is not closed. {0}", ResultName(closed));
        }
        return closed == Result::Ok;
    }

private:
    Database::SQLite::SqliteConnection source{SqliteNative::OpenFlags::OpenReadonly};
    sqlite3* destination = nullptr;
    sqlite3_backup* backup = nullptr;
};

// False does not mean success: Done and a lasting error such as Ioerr both give false, and Finish
// tells them apart.
bool PagesRemain(Result step)
{
    return step == Result::Ok || step == Result::Busy || step == Result::Locked;
}

} // namespace

SqliteBackupBuilder::SqliteBackupBuilder(std::string sourceDatabaseFilePath, std::string destinationDatabaseFilePath)
    : sourcePath(std::move(sourceDatabaseFilePath)), destinationPath(std::move(destinationDatabaseFilePath))
{
}

bool SqliteBackupBuilder::CreateBackup() const
{
    Backup backup;
    if (!backup.Begin(sourcePath, destinationPath))
    {
        return false;
    }
    // Busy and Locked must be caught here: SQLite's finish does not report them, so an incomplete
    // copy would pass for a good one.
    if (const Result step = backup.CopyAllPages(); PagesRemain(step))
    {
        EngineLog.ErrorFormat("Backup error. Incorrect database state: {0}", ResultName(step));
        return false;
    }
    return backup.Finish() && CheckFileExist();
}

Routine<bool> SqliteBackupBuilder::CreateBackupAsync() const
{
    // The builder is passed by value, so the routine's frame holds its own copy of both paths.
    return CopyWhenFree(*this);
}

Routine<bool> SqliteBackupBuilder::CopyWhenFree(SqliteBackupBuilder builder)
{
    Backup backup;
    if (!backup.Begin(builder.sourcePath, builder.destinationPath))
    {
        co_return false;
    }
    // Each try goes on with the same backup; SQLite starts the copy over by itself if another
    // connection changed the source in between.
    while (PagesRemain(backup.CopyAllPages()))
    {
        co_await RealSeconds(RetrySeconds);
    }
    co_return backup.Finish() && builder.CheckFileExist();
}

bool SqliteBackupBuilder::CheckFileExist() const
{
    std::error_code ignored;
    // With an error code given, a failed lookup counts as a missing file instead of throwing.
    const bool exists = std::filesystem::exists(destinationPath, ignored);
    if (!exists)
    {
        EngineLog.ErrorFormat("Backup error. Output file '{0}' is not found.", destinationPath);
    }
    return exists;
}

bool RemoveSecretValues(const std::string& databaseCopy)
{
    // The length is given because the header's sixteenth byte is a zero, at which a plain literal
    // would end.
    constexpr std::string_view Header{"SQLite format 3\0", 16};
    std::string start(Header.size(), '\0');
    std::ifstream file(databaseCopy, std::ios::binary);
    if (!file.read(start.data(), static_cast<std::streamsize>(start.size())) || start != Header)
    {
        return true;
    }
    // Closed before SQLite opens the file: under POSIX, closing any descriptor of a file drops the
    // process's locks on it, SQLite's included.
    file.close();
    Database::SQLite::SqliteConnection database;
    // A copy that cannot be written, on whatever thread it is made, leaves the player's saving as it was: the caller
    // learns of it from the result.
    database.KeepStorageFailuresToItself();
    // secure_delete must be on before the update, so that the old content is overwritten with
    // zeros. For example, {"level":3,"jwt":"x"} becomes {"level":3}; values that are not JSON
    // objects stay as they are.
    const bool removed =
        database.Open(databaseCopy, false) && database.ExecuteQuery("PRAGMA secure_delete = ON") &&
        database.ExecuteQuery("UPDATE g_values SET value = json_remove(value, '$.playerToken', "
                              "'$.encryptedPlayerToken', '$.sessionId', '$.sessionApiKey', '$.jwt', '$.pass', "
                              "'$.password') WHERE json_valid(value) AND json_type(value) = 'object'");
    // Closing the last connection brings a write-ahead log back into the file, which must be
    // complete by itself when it is moved.
    database.Close(false);
    return removed;
}

bool CreateSecretFreeCopy(const std::string& source, const std::string& destination)
{
    // Whatever stands under the destination's name leaves the device as it is: the copy takes it only once its secrets
    // are out, so that no failure or kill on the way leaves them there.
    const std::string part = destination + ".part";
    const auto clear = [&part] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        {
            static_cast<void>(Platform::Files::Remove(part + suffix));
        }
    };
    // Leftovers of an interrupted run go first, as SQLite could take an old log or journal for the
    // new file's own.
    clear();
    static_cast<void>(Platform::Files::Remove(destination));
    bool made = SqliteBackupBuilder(source, part).CreateBackup();
    if (made && !RemoveSecretValues(part))
    {
        EngineLog.ErrorFormat("The copy of '{0}' keeps its secrets, and is not kept", source);
        made = false;
    }
    if (made)
    {
        if (const Platform::Result<> moved = Platform::Files::Move(part, destination); !moved)
        {
            EngineLog.Error(moved.Error());
            made = false;
        }
    }
    // After a successful move only side files can remain under the temporary name; after a failure
    // this removes the unfinished copy too.
    clear();
    return made;
}

} // namespace OrvelEngine::SQLite
