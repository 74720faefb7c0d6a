#pragma once

#include "engine/persistence/sqlite/database_connection.h"
#include "engine/persistence/sqlite/log_syncer.h"
#include "engine/persistence/sqlite/storage_failure.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace OrvelEngine::Database::SQLite
{

using OpenFlags = OrvelEngine::SQLite::SqliteNative::OpenFlags;

/// A value bound to a parameter of a kept statement. A text must outlive the call.
using BoundValue = std::variant<std::string_view, std::int64_t, double>;

/// A connection to an SQLite file. Unless it is read-only it puts the file into write-ahead-log mode. SQL's own
/// "now" is the platform's clock. It closes, silently, when it goes.
///
/// Its write-ahead log is tied to the file. The header field `user_version` holds a stamp, which a writer renews at
/// its first write and whenever a checkpoint has emptied the log, keeping in `application_id` the stamp that the file
/// itself holds then; while the file holds an older stamp than the log, the log keeps its own. A log belongs to its
/// file while the file's own stamp is one of the two that the log gives.
class SqliteConnection final : public IDatabaseConnection
{
public:
    explicit SqliteConnection(OpenFlags openFlags = OpenFlags::OpenReadwrite | OpenFlags::OpenCreate);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    static std::string GetVersionString();

    /// Null while closed.
    sqlite3* Handler() const { return handler; }

    /// Before `Open`: a writer then leaves the syncs of its commits, and its checkpoints, to a thread of its own, and
    /// a commit returns once it is in the log file. A sync that fails there fails the next write, and is reported as
    /// a failed write is.
    void SyncAside() { syncsAside = true; }
    /// A connection to a file that is not the game's own progress: its failures are logged, but the storage-failure
    /// handler, which stops the game's saving, never hears of them.
    void KeepStorageFailuresToItself() { reportsStorageFailures = false; }
    /// Blocks until what has been committed is on the disk; at once without a syncer.
    void FlushSyncs();

    /// True between a BEGIN, or an outermost SAVEPOINT, and its end.
    bool InTransaction() const;

    const std::string& DatabaseFilePath() const override { return databaseFilePath; }
    bool IsOpened() const override { return handler != nullptr; }
    bool Open(const std::string& path, bool showLog = true) override;
    ResultCode TryOpen(const std::string& path) override;
    bool Close(bool showLog = true) override;
    bool ExecuteQuery(const std::string& queryText) override;
    /// Runs one statement whose parameters ?1, ?2, ... take `values`, in order. The statement is prepared at its first
    /// run and kept until the connection closes, so a write that comes again costs no parsing. Nothing, and nothing
    /// run, when the text is not one statement of exactly that many parameters; else whether it succeeded, a failure
    /// being reported as `ExecuteQuery` reports it.
    std::optional<bool> ExecuteKept(const std::string& text, std::span<const BoundValue> values);
    /// The rows that the latest finished insert, update or delete changed; 0 while closed.
    std::int64_t ChangedRows() const;
    std::string GetErrorString(ResultCode result) const override;

    /// The stamp in the file's own header, whatever its log says; nothing for a file too short to have one.
    static std::optional<std::int64_t> FileStamp(const std::string& databaseFile);

    /// What the latest failure, of this result, says of the storage; nothing for a failure of the SQL itself.
    std::optional<StorageFailure> StorageFailureOf(ResultCode result) const;

    /// For a game that holds in memory what a failed write could not add to its save: nothing more is written, and
    /// the player is told with the storage alert that the game can't be saved, unless a failure of the storage has
    /// already stopped the writing and been told.
    void StopWriting();

private:
    static int OnLogCommitted(void* connection, sqlite3* database, const char* schema, int pages);
    /// Before each write outside a transaction: what the syncer has met since. False when a sync failed.
    bool TakeSyncerNews();
    void StampLog();
    void ForgetKeptStatements();

    ResultCode VisitRows(std::string_view queryText, const RowVisitor& visitor) override;
    void ReportError(ResultCode result) const override;
    void Report(ResultCode result, const std::string& message) const;
    std::string LatestMessage() const;

    OpenFlags openFlags;
    sqlite3* handler = nullptr;
    std::string databaseFilePath;
    /// What the system said of the last open that failed, and of which file.
    int failedOpenErrno = 0;
    std::string failedOpenPath;
    /// The stamp is renewed before the next write.
    bool stampDue = false;
    bool syncsAside = false;
    bool syncFailureReported = false;
    bool reportsStorageFailures = true;
    std::unique_ptr<LogSyncer> syncer;
    std::map<std::string, sqlite3_stmt*, std::less<>> keptStatements;
};

} // namespace OrvelEngine::Database::SQLite
