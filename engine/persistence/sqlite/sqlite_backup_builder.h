#pragma once

#include "engine/core/vocabulary.h"
#include "platform/routines/routine.h"

#include <string>

namespace OrvelEngine::SQLite
{

/// Makes a consistent copy of a database file that may be in use. An existing destination is replaced.
class SqliteBackupBuilder
{
public:
    SqliteBackupBuilder(std::string sourceDatabaseFilePath, std::string destinationDatabaseFilePath);

    /// Blocks, and fails when the source is busy. May run on any thread.
    bool CreateBackup() const;

    /// Tries again for as long as the source is busy. The builder need not outlive the routine.
    Routine<bool> CreateBackupAsync() const;

    /// Whether the destination exists; logs an error when it does not.
    bool CheckFileExist() const;

private:
    static Routine<bool> CopyWhenFree(SqliteBackupBuilder builder);

    std::string sourcePath;
    std::string destinationPath;
};

/// Takes the service tokens, sessions and passwords out of the stored values of a copy that leaves the device, as a
/// report does, overwriting them in place so that no freed page keeps them. True when the copy holds none, also for
/// a file that is no database, which is left as it is.
bool RemoveSecretValues(const std::string& databaseCopy);

/// A consistent copy of a database that may be in use, without its secret values (`RemoveSecretValues`), at
/// `destination`, which it replaces. False when either step fails; the destination is then gone.
bool CreateSecretFreeCopy(const std::string& source, const std::string& destination);

} // namespace OrvelEngine::SQLite
