#pragma once

struct sqlite3_vfs;

/// Counts the writes, truncations, syncs and removals that SQLite makes through a file system, the log's and the
/// journal's included, as steps of Platform::WriteSteps, so that a test can end the process at any one of them; and
/// refuses the writes and syncs that Platform::DiskFaults marks, as a full device would.
namespace OrvelEngine::Database::SQLite::SqliteWriteSteps
{

/// Makes `fileSystem`, a copy of another that it still calls, count its steps and meet the marked faults. While
/// neither is on, a step costs a branch and a load.
void Install(sqlite3_vfs& fileSystem);

} // namespace OrvelEngine::Database::SQLite::SqliteWriteSteps
