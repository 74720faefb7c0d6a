#include "engine/persistence/sqlite/sqlite_connection.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/sqlite/sqlite_memory.h"
#include "engine/persistence/sqlite/sqlite_write_steps.h"
#include "engine/persistence/sqlite/storage_failure.h"
#include "platform/os/write_steps.h"
#include "platform/time/clock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace OrvelEngine::Database::SQLite
{

namespace
{

namespace Native = OrvelEngine::SQLite::SqliteNative;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

const ConsoleLogger logger("SqliteConnection");

/// How long a writer whose commits are synced aside waits for a lock of its log.
constexpr int LockPatienceMilliseconds = 2000;

/// As the program starts, before anything in it can have used the library.
[[maybe_unused]] const bool memoryInstalled = SqliteMemory::Install();

int ReadPlatformClock(sqlite3_vfs*, sqlite3_int64* julianMilliseconds)
{
    constexpr sqlite3_int64 unixEpochInJulianMilliseconds = 210'866'760'000'000;
    *julianMilliseconds = unixEpochInJulianMilliseconds + Clock::UtcNow().ToUnixMilliseconds();
    return SQLITE_OK;
}

/// The default file system with our clock in place of the system's, whose writes a test may count or refuse as
/// those of the other files. While a test counts the steps of writing, it is the default for every connection, a
/// backup's included.
const char* FileSystemName()
{
    static sqlite3_vfs* const fileSystem = [] {
        static sqlite3_vfs copy = *sqlite3_vfs_find(nullptr);
        copy.zName = "orvel";
        copy.xCurrentTimeInt64 = ReadPlatformClock;
        SqliteWriteSteps::Install(copy);
        sqlite3_vfs_register(&copy, Platform::WriteSteps::Enabled() ? 1 : 0);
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

/// A save may come from anywhere, and so may the queries stored in it. Whatever they say, they reach only this
/// database's own tables: no other file is attached, written or loaded.
int Authorize(void*, int action, const char* first, const char* second, const char* database, const char*)
{
    // Only ALTER TABLE names its schema first. The temporary one is the connection's own, and SQLite's changes to its
    // schema come this way too.
    const char* named = action == SQLITE_ALTER_TABLE ? first : database;
    const std::string_view schema = named != nullptr ? named : "main";
    const bool isOwn = schema == "main" || schema == "temp";
    switch (action)
    {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
        return SQLITE_DENY;
    case SQLITE_FUNCTION:
        return second != nullptr && sqlite3_stricmp(second, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
        return isOwn ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

/// Confines a new connection to its own file.
void Confine(sqlite3* database)
{
    sqlite3_limit(database, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_db_config(database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(database, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_set_authorizer(database, Authorize, nullptr);
}

/// What a failure says of the storage, if anything: nothing for a failure of the SQL itself.
std::optional<StorageFailure> ClassifyFailure(ResultCode result, int systemError)
{
    const bool full = systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
    const bool forbidden = systemError == EACCES || systemError == EPERM || systemError == EROFS;
    switch (static_cast<ResultCode>(static_cast<int>(result) & 0xff))
    {
    case ResultCode::Full:
        return StorageFailure::Full;
    case ResultCode::Cantopen:
        return forbidden ? StorageFailure::Unwritable : StorageFailure::Full;
    case ResultCode::Readonly:
    case ResultCode::Perm:
        return full ? StorageFailure::Full : StorageFailure::Unwritable;
    case ResultCode::Ioerr:
        // A quota, or a disk too full for the log's index, comes as an I/O error too.
        return full ? StorageFailure::Full : forbidden ? StorageFailure::Unwritable : StorageFailure::Damaged;
    case ResultCode::Corrupt:
    case ResultCode::Notadb:
        return StorageFailure::Damaged;
    default:
        return std::nullopt;
    }
}

void ReportStorageFailure(sqlite3* database, StorageFailure failure, const std::string& path)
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
    const std::filesystem::path file(path);
    errorHandler->StorageFailureOccurred(
        failure, failure == StorageFailure::Damaged || !file.has_parent_path() ? path : file.parent_path().string());
}

} // namespace

SqliteConnection::SqliteConnection(OpenFlags openFlags) : openFlags(openFlags) {}

SqliteConnection::~SqliteConnection()
{
    syncer.reset();
    ForgetKeptStatements();
    sqlite3_close_v2(handler);
}

void SqliteConnection::ForgetKeptStatements()
{
    for (const auto& [text, statement] : keptStatements)
    {
        sqlite3_finalize(statement);
    }
    keptStatements.clear();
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
        failedOpenErrno = opened != nullptr ? sqlite3_system_errno(opened) : 0;
        failedOpenPath = path;
        sqlite3_close_v2(opened);
        return static_cast<ResultCode>(code);
    }

    Confine(opened);
    if (syncsAside)
    {
        // The syncer's own connection holds a lock of the log now and then, for a moment: a write waits for it rather
        // than fail, which would cost the player that write.
        sqlite3_busy_timeout(opened, LockPatienceMilliseconds);
    }
    // The old connection's log is synced before it closes.
    syncer.reset();
    ForgetKeptStatements();
    sqlite3_close_v2(handler);
    handler = opened;
    databaseFilePath = path;
    syncFailureReported = false;
    if ((static_cast<int>(openFlags) & static_cast<int>(OpenFlags::OpenReadonly)) == 0)
    {
        ExecuteQuery("PRAGMA journal_mode=WAL;PRAGMA wal_autocheckpoint=100");
        if (syncsAside && ExecuteQuery("PRAGMA synchronous=NORMAL"))
        {
            syncer = std::make_unique<LogSyncer>(path, FileSystemName());
        }
        // In place of the automatic checkpoint, which it does the same way.
        sqlite3_wal_hook(handler, &SqliteConnection::OnLogCommitted, this);
        stampDue = true;
    }
    return ResultCode::Ok;
}

void SqliteConnection::FlushSyncs()
{
    if (syncer)
    {
        syncer->Flush();
    }
}

bool SqliteConnection::TakeSyncerNews()
{
    if (!syncer)
    {
        return true;
    }
    const LogSyncer::News news = syncer->TakeNews();
    stampDue = stampDue || news.logEmptied;
    if (news.failure == 0)
    {
        return true;
    }
    // What was committed is in the file, but may not be on the disk: nothing more is added to it.
    if (!std::exchange(syncFailureReported, true))
    {
        logger.ErrorFormat("Error [{0}] - the log could not be put on the disk: {1}",
                           sqlite3_errstr(static_cast<int>(ResultCode::Ioerr)), std::strerror(news.failure));
        if (reportsStorageFailures)
        {
            ReportStorageFailure(handler, *ClassifyFailure(ResultCode::Ioerr, news.failure), databaseFilePath);
        }
    }
    return false;
}

int SqliteConnection::OnLogCommitted(void* connection, sqlite3* database, const char* schema, int pages)
{
    constexpr int CheckpointPages = LogSyncer::CheckpointPages;
    if (LogSyncer* const syncer = static_cast<SqliteConnection*>(connection)->syncer.get())
    {
        syncer->Committed(pages);
        return SQLITE_OK;
    }
    if (pages >= CheckpointPages)
    {
        int logPages = 0;
        int copiedPages = 0;
        const int result =
            sqlite3_wal_checkpoint_v2(database, schema, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages);
        // The next write begins the log anew.
        if (result == SQLITE_OK && logPages == copiedPages)
        {
            static_cast<SqliteConnection*>(connection)->stampDue = true;
        }
    }
    return SQLITE_OK;
}

std::optional<std::int64_t> SqliteConnection::FileStamp(const std::string& databaseFile)
{
    constexpr off_t StampAt = 60;
    std::array<unsigned char, 4> bytes{};
    // Read without a stream, which would take its buffer from the heap at each stamp.
    const int file = ::open(databaseFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
    {
        return std::nullopt;
    }
    const ssize_t read = ::pread(file, bytes.data(), bytes.size(), StampAt);
    ::close(file);
    if (read != static_cast<ssize_t>(bytes.size()))
    {
        return std::nullopt;
    }
    const std::uint32_t stamp = static_cast<std::uint32_t>(bytes[0]) << 24 |
                                static_cast<std::uint32_t>(bytes[1]) << 16 | static_cast<std::uint32_t>(bytes[2]) << 8 |
                                bytes[3];
    return static_cast<std::int32_t>(stamp);
}

void SqliteConnection::StampLog()
{
    stampDue = false;
    std::optional<std::int64_t> stamp;
    {
        // Read in place: the general row reader would copy the row.
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(handler, "PRAGMA user_version", -1, &prepared, nullptr) == SQLITE_OK &&
            sqlite3_step(prepared) == SQLITE_ROW)
        {
            stamp = sqlite3_column_int64(prepared, 0);
        }
        sqlite3_finalize(prepared);
    }
    if (!stamp)
    {
        return;
    }
    // The stamp before is the one that the file itself holds. While that is older than what the log gives, as when
    // the last run ended before a checkpoint or commits came in while one ran, a checkpoint that stops short may yet
    // bring the file a stamp between the two, which a new one would leave out: the log keeps its stamp until the file
    // has caught up with it.
    const std::int64_t previous = FileStamp(databaseFilePath).value_or(0);
    if (previous != *stamp)
    {
        return;
    }
    // Not from the game's dice, which must not move for it, nor from the game's clock alone, which two copies of a
    // save may share in a test: the machine's own time tells them apart.
    std::uint64_t mixed = static_cast<std::uint64_t>(*stamp) ^ std::hash<double>()(Clock::HardwareSeconds()) ^
                          static_cast<std::uint64_t>(Clock::UtcNow().Ticks()) * 0x9E3779B97F4A7C15U;
    mixed ^= mixed >> 29;
    mixed *= 0xBF58476D1CE4E5B9U;
    mixed ^= mixed >> 32;
    std::uint32_t next = static_cast<std::uint32_t>(mixed);
    if (next == 0 || next == static_cast<std::uint32_t>(*stamp))
    {
        next = static_cast<std::uint32_t>(*stamp) + 1;
    }
    std::array<char, 96> query{};
    fmt::format_to_n(query.data(), query.size() - 1, "PRAGMA application_id={};PRAGMA user_version={}", previous,
                     static_cast<std::int32_t>(next));
    sqlite3_exec(handler, query.data(), nullptr, nullptr, nullptr);
}

bool SqliteConnection::Close(bool showLog)
{
    if (handler == nullptr)
    {
        return false;
    }
    // Its own connection must be gone first, so that this one, the last, copies the log back and removes it.
    syncer.reset();
    ForgetKeptStatements();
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
    if (!TakeSyncerNews())
    {
        return false;
    }
    if (stampDue && !InTransaction())
    {
        StampLog();
    }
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
    return false;
}

std::optional<bool> SqliteConnection::ExecuteKept(const std::string& text, std::span<const BoundValue> values)
{
    if (handler == nullptr)
    {
        return std::nullopt;
    }
    auto kept = keptStatements.find(text);
    if (kept == keptStatements.end())
    {
        sqlite3_stmt* prepared = nullptr;
        const char* tail = nullptr;
        const int code = sqlite3_prepare_v3(handler, text.c_str(), static_cast<int>(text.size()) + 1,
                                            SQLITE_PREPARE_PERSISTENT, &prepared, &tail);
        Statement statement(prepared, sqlite3_finalize);
        if (code != SQLITE_OK || prepared == nullptr ||
            std::string_view(tail).find_first_not_of(" \t\r\n;") != std::string_view::npos)
        {
            return std::nullopt;
        }
        kept = keptStatements.emplace(text, statement.release()).first;
    }
    sqlite3_stmt* const statement = kept->second;
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(values.size()))
    {
        return std::nullopt;
    }

    if (!TakeSyncerNews())
    {
        return false;
    }
    if (stampDue && !InTransaction())
    {
        StampLog();
    }
    for (std::size_t index = 0; index < values.size(); ++index)
    {
        const int parameter = static_cast<int>(index) + 1;
        if (const auto* textValue = std::get_if<std::string_view>(&values[index]))
        {
            // A null pointer would bind NULL rather than the empty text.
            const char* const text = textValue->empty() ? "" : textValue->data();
            sqlite3_bind_text64(statement, parameter, text, textValue->size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        else if (const auto* integer = std::get_if<std::int64_t>(&values[index]))
        {
            sqlite3_bind_int64(statement, parameter, *integer);
        }
        else
        {
            sqlite3_bind_double(statement, parameter, std::get<double>(values[index]));
        }
    }
    int code = SQLITE_ROW;
    while (code == SQLITE_ROW)
    {
        code = sqlite3_step(statement);
    }
    const std::string message = code == SQLITE_DONE ? std::string() : LatestMessage();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE)
    {
        return true;
    }
    Report(static_cast<ResultCode>(code), message);
    return false;
}

std::int64_t SqliteConnection::ChangedRows() const
{
    return handler == nullptr ? 0 : sqlite3_changes64(handler);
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
    }
    else
    {
        logger.ErrorFormat("Error [{0}]", codeText);
    }
    // Nobody should play on unsaved, whatever stops the saving.
    if (const auto failure = StorageFailureOf(result); failure && reportsStorageFailures)
    {
        ReportStorageFailure(handler, *failure, handler != nullptr ? databaseFilePath : failedOpenPath);
    }
}

std::optional<StorageFailure> SqliteConnection::StorageFailureOf(ResultCode result) const
{
    return ClassifyFailure(result, handler != nullptr ? sqlite3_system_errno(handler) : failedOpenErrno);
}

void SqliteConnection::StopWriting()
{
    if (handler == nullptr || !reportsStorageFailures || TryRead<int>("PRAGMA query_only").value.value_or(0) != 0)
    {
        return;
    }
    ReportStorageFailure(handler, StorageFailure::Unwritable, databaseFilePath);
}

std::string SqliteConnection::LatestMessage() const
{
    return handler != nullptr ? sqlite3_errmsg(handler) : "the database is not open";
}

} // namespace OrvelEngine::Database::SQLite
