/*
 * Reads the stored application version through a short-lived read-only connection. Each step
 * depends on the one before: the file exists, it opens, the table is there, the value is read. A
 * result with neither version nor error means there is nothing to migrate from, so failures are
 * told apart by the error text.
 */
#include "engine/persistence/records/database_migration_helper.h"

#include "engine/persistence/sqlite/sqlite_connection.h"

#include <fmt/format.h>

#include <filesystem>

namespace OrvelEngine::DataAccessLayer
{

DatabaseMigrationHelper::PrevVersion DatabaseMigrationHelper::TryFetchPrevVersion(const std::string& dbFilePath)
{
    using Database::ResultCode;

    PrevVersion previous;
    std::error_code ignored;
    // Without this test a fresh install would be reported as a database that cannot be opened.
    if (!std::filesystem::exists(dbFilePath, ignored))
    {
        return previous;
    }
    Database::SQLite::SqliteConnection connection(Database::SQLite::OpenFlags::OpenReadonly);
    if (const ResultCode opened = connection.TryOpen(dbFilePath); opened != ResultCode::Ok)
    {
        previous.error =
            fmt::format("DatabaseMigrationHelper: Can't open database [{}]", SQLite::SqliteNative::ResultName(opened));
        return previous;
    }

    // A first start that was interrupted leaves a sound database without the table.
    auto reading = connection.TryRead<std::string>("SELECT name FROM sqlite_master WHERE name='g_values'");
    if (reading.value)
    {
        reading = connection.TryRead<std::string>("SELECT value FROM g_values WHERE name='app_version'");
    }
    // `reading` holds whichever query ran last, so this one check covers both.
    if (reading.result != ResultCode::Ok)
    {
        previous.error = "DatabaseMigrationHelper: Can't get app version. " + connection.GetErrorString(reading.result);
        previous.storageFailed = reading.result == ResultCode::Full || reading.result == ResultCode::Ioerr;
    }
    else if (reading.value && !reading.value->empty())
    {
        previous.version = std::move(reading.value);
    }
    connection.Close(true);
    return previous;
}

} // namespace OrvelEngine::DataAccessLayer
