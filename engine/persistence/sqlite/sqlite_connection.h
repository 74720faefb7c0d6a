#pragma once

#include "engine/persistence/database_connection.h"
#include "engine/persistence/database_error_handler.h"

#include <optional>
#include <string>

struct sqlite3;

namespace OrvelEngine::Database::SQLite
{

using OpenFlags = OrvelEngine::SQLite::SqliteNative::OpenFlags;

/// A connection to an SQLite file. Unless it is read-only it puts the file into write-ahead-log mode. SQL's own
/// "now" is the platform's clock. It closes, silently, when it goes.
///
/// Its write-ahead log is tied to the file. The header field `user_version` holds a stamp, which a writer renews at
/// its first write and whenever a checkpoint has emptied the log, keeping the one before in `application_id`. A log
/// belongs to its file while the stamp that the file itself holds is one of the two that the log gives.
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

    /// True between a BEGIN, or an outermost SAVEPOINT, and its end.
    bool InTransaction() const;

    const std::string& DatabaseFilePath() const override { return databaseFilePath; }
    bool IsOpened() const override { return handler != nullptr; }
    bool Open(const std::string& path, bool showLog = true) override;
    ResultCode TryOpen(const std::string& path) override;
    bool Close(bool showLog = true) override;
    bool ExecuteQuery(const std::string& queryText) override;
    std::string GetErrorString(ResultCode result) const override;

    /// What the latest failure, of this result, says of the storage; nothing for a failure of the SQL itself.
    std::optional<StorageFailure> StorageFailureOf(ResultCode result) const;

private:
    static int OnLogCommitted(void* connection, sqlite3* database, const char* schema, int pages);
    void StampLog();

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
};

} // namespace OrvelEngine::Database::SQLite
