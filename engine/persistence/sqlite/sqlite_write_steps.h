#pragma once

struct sqlite3_vfs;

/// Counts the writes, truncations, syncs and removals that SQLite makes through a file system, the log's and the
/// journal's included, as steps of Platform::WriteSteps, so that a test can end the process at any one of them.
namespace OrvelEngine::Database::SQLite::SqliteWriteSteps
{

/// Makes `fileSystem`, a copy of another that it still calls, count its steps. Meant only for when the count is on.
void Install(sqlite3_vfs& fileSystem);

} // namespace OrvelEngine::Database::SQLite::SqliteWriteSteps
