#include "engine/persistence/sqlite/sqlite_connection.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/database_error_handler.h"
#include "platform/time/clock.h"

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace OrvelEngine::Database::SQLite
{

namespace
{

namespace Native = OrvelEngine::SQLite::SqliteNative;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

const ConsoleLogger logger("SqliteConnection");

int ReadPlatformClock(sqlite3_vfs*, sqlite3_int64* julianMilliseconds)
{
    constexpr sqlite3_int64 unixEpochInJulianMilliseconds = 210'866'760'000'000;
    *julianMilliseconds = unixEpochInJulianMilliseconds + Clock::UtcNow().ToUnixMilliseconds();
    return SQLITE_OK;
}

/// The default file system with our clock in place of the system's.
const char* FileSystemName()
{
    static sqlite3_vfs* const fileSystem = [] {
        static sqlite3_vfs copy = *sqlite3_vfs_find(nullptr);
        copy.zName = "orvel";
        copy.xCurrentTimeInt64 = ReadPlatformClock;
        sqlite3_vfs_register(&copy, 0);
        return &copy;
    }();
    return fileSystem->zName;
}

DbValue ReadCell(sqlite3_stmt* statement, int column)
{
    switch (static_cast<Native::Type>(sqlite3_column_type(statement, column)))
    {
    case Native::Type::Integer:
        return sqlite3_column_int64(statement, column);
    case Native::Type::Float:
        return sqlite3_column_double(statement, column);
    case Native::Type::Text: {
        const unsigned char* text = sqlite3_column_text(statement, column);
        return std::string(text, text + sqlite3_column_bytes(statement, column));
    }
    case Native::Type::Blob: {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        return DbValue::Blob(bytes, bytes + sqlite3_column_bytes(statement, column));
    }
    case Native::Type::Null:
        break;
    }
    return {};
}

std::vector<std::string> ColumnNames(sqlite3_stmt* statement)
{
    std::vector<std::string> names;
    for (int column = 0; column < sqlite3_column_count(statement); ++column)
    {
        names.emplace_back(sqlite3_column_name(statement, column));
    }
    return names;
}

void ReportStorageFailure(sqlite3* database)
{
    const auto errorHandler = Container::TryGet<IDatabaseErrorHandler>();
    if (!errorHandler)
    {
        return;
    }
    // The alert ends the run. Until then the game in memory is ahead of its save, and no part of it may be added.
    if (database != nullptr)
    {
        sqlite3_exec(database, "PRAGMA query_only=ON", nullptr, nullptr, nullptr);
    }
    errorHandler->InsufficientStorageErrorOccurred();
}

} // namespace

SqliteConnection::SqliteConnection(OpenFlags openFlags) : openFlags(openFlags) {}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close_v2(handler);
}

std::string SqliteConnection::GetVersionString()
{
    return std::string("SQLite ver. ") + sqlite3_libversion();
}

bool SqliteConnection::InTransaction() const
{
    return handler != nullptr && sqlite3_get_autocommit(handler) == 0;
}

bool SqliteConnection::Open(const std::string& path, bool showLog)
{
    const ResultCode result = TryOpen(path);
    ReportError(result);
    if (result == ResultCode::Ok && showLog)
    {
        logger.InfoFormat("Open connection by path: '{0}'", path);
    }
    return result == ResultCode::Ok;
}

ResultCode SqliteConnection::TryOpen(const std::string& path)
{
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &opened, static_cast<int>(openFlags), FileSystemName());
    if (code != SQLITE_OK)
    {
        sqlite3_close_v2(opened);
        return static_cast<ResultCode>(code);
    }

    sqlite3_close_v2(handler);
    handler = opened;
    databaseFilePath = path;
    if ((static_cast<int>(openFlags) & static_cast<int>(OpenFlags::OpenReadonly)) == 0)
    {
        ExecuteQuery("PRAGMA journal_mode=WAL;PRAGMA wal_autocheckpoint=100");
    }
    return ResultCode::Ok;
}

bool SqliteConnection::Close(bool showLog)
{
    if (handler == nullptr)
    {
        return false;
    }
    if (const int code = sqlite3_close_v2(handler); code != SQLITE_OK)
    {
        ReportError(static_cast<ResultCode>(code));
        return false;
    }
    handler = nullptr;
    if (showLog)
    {
        logger.InfoFormat("Connection closed by path: '{0}'", databaseFilePath);
    }
    databaseFilePath.clear();
    return true;
}

bool SqliteConnection::ExecuteQuery(const std::string& queryText)
{
    const bool wasInTransaction = InTransaction();
    const auto result = static_cast<ResultCode>(sqlite3_exec(handler, queryText.c_str(), nullptr, nullptr, nullptr));
    if (result == ResultCode::Ok)
    {
        return true;
    }

    // Left open, the text's own transaction would swallow every later write. It is ended before the report, which
    // may quit the application.
    const std::string message = LatestMessage();
    if (!wasInTransaction && InTransaction())
    {
        sqlite3_exec(handler, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Report(result, message);

    // A quota, or a disk too full for the log's index, comes as an I/O error. Nobody should play on unsaved.
    if (result == ResultCode::Ioerr || result == ResultCode::Readonly)
    {
        ReportStorageFailure(handler);
    }
    return false;
}

ResultCode SqliteConnection::VisitRows(std::string_view queryText, const RowVisitor& visitor)
{
    bool isFirstStatement = true;
    std::vector<DbValue> row;
    const char* cursor = queryText.data();
    const char* const end = cursor + queryText.size();

    // SQLite takes a zero byte for the end of the text, and would never get past it.
    while (cursor != end && *cursor != '\0')
    {
        sqlite3_stmt* prepared = nullptr;
        const int code = sqlite3_prepare_v2(handler, cursor, static_cast<int>(end - cursor), &prepared, &cursor);
        Statement statement(prepared, sqlite3_finalize);
        if (code != SQLITE_OK)
        {
            return static_cast<ResultCode>(code);
        }
        if (!statement)
        {
            continue;
        }

        bool hasRow = sqlite3_step(prepared) == SQLITE_ROW;
        bool wanted = !isFirstStatement || !visitor.onColumns || visitor.onColumns(ColumnNames(prepared));
        isFirstStatement = false;
        while (wanted && hasRow)
        {
            row.clear();
            for (int column = 0; column < sqlite3_column_count(prepared); ++column)
            {
                row.push_back(ReadCell(prepared, column));
            }
            wanted = visitor.onRow(row);
            hasRow = wanted && sqlite3_step(prepared) == SQLITE_ROW;
        }

        // An error met while stepping comes back from here.
        const auto result = static_cast<ResultCode>(sqlite3_finalize(statement.release()));
        if (result != ResultCode::Ok || !wanted || visitor.firstStatementOnly)
        {
            return result;
        }
    }
    return ResultCode::Ok;
}

std::string SqliteConnection::GetErrorString(ResultCode result) const
{
    if (result == ResultCode::Ok)
    {
        return {};
    }
    return std::string("[") + sqlite3_errstr(static_cast<int>(result)) + "] " + LatestMessage();
}

void SqliteConnection::ReportError(ResultCode result) const
{
    if (result != ResultCode::Ok)
    {
        Report(result, LatestMessage());
    }
}

void SqliteConnection::Report(ResultCode result, const std::string& message) const
{
    const char* codeText = sqlite3_errstr(static_cast<int>(result));
    if (result != ResultCode::Full && result != ResultCode::Cantopen)
    {
        logger.ErrorFormat("Error [{0}] - {1}", codeText, message);
        return;
    }
    logger.ErrorFormat("Error [{0}]", codeText);
    ReportStorageFailure(handler);
}

std::string SqliteConnection::LatestMessage() const
{
    return handler != nullptr ? sqlite3_errmsg(handler) : "the database is not open";
}

} // namespace OrvelEngine::Database::SQLite
