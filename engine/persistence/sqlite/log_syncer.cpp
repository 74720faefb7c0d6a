#include "engine/persistence/sqlite/log_syncer.h"

#include "platform/os/threads.h"
#include "platform/os/write_steps.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace OrvelEngine::Database::SQLite
{

namespace
{

/// How long the checkpointer waits for the writer's lock, which it needs only to read the log's index anew.
constexpr int CheckpointerPatienceMilliseconds = 1000;

} // namespace

LogSyncer::LogSyncer(std::string databaseFile, std::string fileSystem)
    : databaseFile(std::move(databaseFile)), fileSystem(std::move(fileSystem)), thread([this] { Run(); })
{
}

LogSyncer::~LogSyncer()
{
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void LogSyncer::Committed(int logPages)
{
    {
        const std::lock_guard lock(mutex);
        ++committed;
        checkpointDue = checkpointDue || logPages >= CheckpointPages;
    }
    changed.notify_all();
}

void LogSyncer::Flush()
{
    std::unique_lock lock(mutex);
    const std::uint64_t wanted = committed;
    changed.wait(lock, [&] { return synced >= wanted && !checkpointDue && !checkpointing; });
}

LogSyncer::News LogSyncer::TakeNews()
{
    const std::lock_guard lock(mutex);
    return {.logEmptied = std::exchange(logEmptied, false), .failure = failure};
}

void LogSyncer::Run()
{
    Platform::ThisThread::SetName("log syncer");
    std::unique_lock lock(mutex);
    while (true)
    {
        changed.wait(lock, [this] { return stopping || committed > synced || checkpointDue; });
        if (committed == synced && !checkpointDue)
        {
            break;
        }
        // One sync covers every commit made before it begins.
        const std::uint64_t covered = committed;
        const bool checkpoint = std::exchange(checkpointDue, false);
        checkpointing = checkpoint;
        lock.unlock();
        int error = covered > synced ? SyncLog() : 0;
        if (checkpoint && error == 0)
        {
            error = Checkpoint();
        }
        lock.lock();
        synced = covered;
        checkpointing = false;
        if (failure == 0)
        {
            failure = error;
        }
        changed.notify_all();
    }
    lock.unlock();
    sqlite3_close_v2(checkpointer);
}

int LogSyncer::SyncLog() const
{
    // Opened for each sync: the log goes when the last connection closes, and a new one may take its name.
    const std::string log = databaseFile + "-wal";
    const int file = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
    {
        // No log, nothing to sync: the file itself has it all.
        return errno == ENOENT ? 0 : errno;
    }
    const int error = [&] {
        const Platform::WriteSteps::Step step(Platform::WriteSteps::Kind::Sync, log);
        return ::fdatasync(file) == 0 ? 0 : errno;
    }();
    ::close(file);
    return error;
}

int LogSyncer::Checkpoint()
{
    if (checkpointer == nullptr)
    {
        sqlite3* opened = nullptr;
        const int code = sqlite3_open_v2(databaseFile.c_str(), &opened, SQLITE_OPEN_READWRITE, fileSystem.c_str());
        if (code != SQLITE_OK)
        {
            const int error = opened != nullptr ? sqlite3_system_errno(opened) : 0;
            sqlite3_close_v2(opened);
            return error != 0 ? error : EIO;
        }
        // It runs nothing but checkpoints; its own commits, of which there are none, need no hook.
        sqlite3_limit(opened, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_db_config(opened, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_busy_timeout(opened, CheckpointerPatienceMilliseconds);
        // A connection learns that its file keeps a log when it first reads it; till then a checkpoint does nothing.
        if (sqlite3_exec(opened, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK)
        {
            const int error = sqlite3_system_errno(opened);
            sqlite3_close_v2(opened);
            return error != 0 ? error : EIO;
        }
        checkpointer = opened;
    }
    int logPages = 0;
    int copiedPages = 0;
    const int code =
        sqlite3_wal_checkpoint_v2(checkpointer, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages);
    if (code == SQLITE_BUSY)
    {
        // Another checkpoint is under way, which does the same.
        return 0;
    }
    if (code != SQLITE_OK)
    {
        const int error = sqlite3_system_errno(checkpointer);
        return error != 0 ? error : EIO;
    }
    if (logPages == copiedPages)
    {
        const std::lock_guard lock(mutex);
        logEmptied = true;
    }
    return 0;
}

} // namespace OrvelEngine::Database::SQLite
