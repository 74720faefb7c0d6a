#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace OrvelEngine::Database::SQLite
{

/// Puts the commits of a database in write-ahead-log mode on the disk, and copies its log back into the file, on a
/// thread of its own, so that the writer never waits for the device. The writer's connection runs with
/// `synchronous=NORMAL`: a commit is in the log file when it returns, so a process that is killed loses nothing; the
/// syncer then has it on the disk within the time the device takes, and a loss of power before that undoes only the
/// last commits, which the log's checksums leave out whole.
///
/// The checkpoint runs on a connection of the syncer's own, passively, so it never holds the writer up; SQLite syncs
/// the log before it copies any page back and the file after.
class LogSyncer
{
public:
    /// A log of this many pages is copied back into the file.
    static constexpr int CheckpointPages = 100;

    /// `fileSystem` is the name of the SQLite file system that the writer uses.
    LogSyncer(std::string databaseFile, std::string fileSystem);
    /// Syncs what has been committed, and ends.
    ~LogSyncer();
    LogSyncer(const LogSyncer&) = delete;
    LogSyncer& operator=(const LogSyncer&) = delete;

    /// From the writer, after each commit, with the pages that its log holds then.
    void Committed(int logPages);
    /// Blocks until every commit reported before is on the disk, and any checkpoint asked for has run.
    void Flush();

    struct News
    {
        /// A checkpoint has copied the whole log back since the last call: the writer's next write begins it anew.
        bool logEmptied = false;
        /// The system's error number of the first sync or checkpoint that failed; 0 while none has.
        int failure = 0;
    };
    News TakeNews();

private:
    void Run();
    int SyncLog() const;
    int Checkpoint();

    const std::string databaseFile;
    const std::string fileSystem;
    std::mutex mutex;
    std::condition_variable changed;
    /// Commits reported, and those known to be on the disk.
    std::uint64_t committed = 0;
    std::uint64_t synced = 0;
    bool checkpointDue = false;
    bool checkpointing = false;
    bool logEmptied = false;
    bool stopping = false;
    int failure = 0;
    /// The syncer's own connection, opened for the first checkpoint.
    sqlite3* checkpointer = nullptr;
    std::thread thread;
};

} // namespace OrvelEngine::Database::SQLite
