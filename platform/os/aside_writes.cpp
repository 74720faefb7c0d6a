#include "platform/os/aside_writes.h"

#include "platform/core/console.h"
#include "platform/os/disk_faults.h"
#include "platform/os/write_steps.h"
#include "platform/routines/workers.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace Platform::Files
{

namespace
{

Failure Failed(std::string_view action, const Path& path)
{
    return {"Can't " + std::string(action) + " '" + path.string() + "': " + std::strerror(errno)};
}

Path FolderOf(const Path& path)
{
    return path.has_parent_path() ? path.parent_path() : Path(".");
}

/// Writes a temporary file beside `path`, made with its final access, and renames it over `path`.
Result<> Replace(const Path& path, std::string_view bytes, Access access)
{
    static std::atomic<int> serial = 0;
    if (Result<> created = CreateFolder(FolderOf(path)); !created)
    {
        return created;
    }
    SweepLeftTemporaries(FolderOf(path));
    const Path temporary =
        path.string() + "." + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".aside.tmp";
    const int file = [&] {
        const WriteSteps::Step step(WriteSteps::Kind::Truncate, temporary.native());
        return open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                    access == Access::OwnerOnly ? 0600 : 0666);
    }();
    if (file < 0)
    {
        return Failed("write", temporary);
    }
    bool written = !DiskFaults::Refuses(path.native(), DiskFaults::Step::Write);
    for (std::size_t done = 0; written && done < bytes.size();)
    {
        const WriteSteps::Step step(WriteSteps::Kind::Write, temporary.native());
        const ssize_t count = write(file, bytes.data() + done, bytes.size() - done);
        written = count > 0 || (count < 0 && errno == EINTR);
        done += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    Result<> result = written ? Result<>() : Result<>(Failed("write", temporary));
    if (close(file) != 0 && result)
    {
        result = Failed("write", temporary);
    }
    if (result)
    {
        result = Move(temporary, path);
    }
    if (!result)
    {
        const WriteSteps::Step step(WriteSteps::Kind::Remove, temporary.native());
        unlink(temporary.c_str());
    }
    return result;
}

/// Puts a replaced file, and its folder's new entry, on the disk.
Result<> SyncReplaced(const Path& path)
{
    for (const auto& [target, flags] : {std::pair{path, O_RDONLY}, std::pair{FolderOf(path), O_RDONLY | O_DIRECTORY}})
    {
        const int file = open(target.c_str(), flags | O_CLOEXEC);
        if (file < 0 && errno == ENOENT)
        {
            // Removed since, with nothing left to keep.
            return {};
        }
        const bool synced = [&] {
            const WriteSteps::Step step(
                (flags & O_DIRECTORY) != 0 ? WriteSteps::Kind::FolderSync : WriteSteps::Kind::Sync, target.native());
            return file >= 0 && !DiskFaults::Refuses(target.native(), DiskFaults::Step::Sync) && fsync(file) == 0;
        }();
        Result<> result = synced ? Result<>() : Result<>(Failed("sync", target));
        if (file >= 0)
        {
            close(file);
        }
        if (!result)
        {
            return result;
        }
    }
    return {};
}

/// The thread that syncs the files written aside, in the order they were written.
class AsideSyncs
{
public:
    AsideSyncs() : thread([this] { Run(); }) {}

    ~AsideSyncs()
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }

    void Add(Path path, Completion<Result<>> done)
    {
        {
            const std::lock_guard lock(mutex);
            waiting.push_back({std::move(path), std::move(done)});
            ++added;
        }
        changed.notify_all();
    }

    void Flush()
    {
        std::unique_lock lock(mutex);
        const std::uint64_t target = added;
        changed.wait(lock, [&] { return synced >= target; });
    }

private:
    struct Waiting
    {
        Path path;
        Completion<Result<>> done;
    };

    void Run()
    {
        std::unique_lock lock(mutex);
        while (true)
        {
            changed.wait(lock, [this] { return stopping || !waiting.empty(); });
            if (waiting.empty())
            {
                return;
            }
            Waiting next = std::move(waiting.front());
            waiting.pop_front();
            lock.unlock();
            Result<> result = SyncReplaced(next.path);
            // The completion belongs to the main thread.
            Workers::PostToMainThread([done = std::move(next.done), result = std::move(result)] { done(result); });
            lock.lock();
            ++synced;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Waiting> waiting;
    std::uint64_t added = 0;
    std::uint64_t synced = 0;
    bool stopping = false;
    std::thread thread;
};

AsideSyncs& Syncs()
{
    static AsideSyncs syncs;
    return syncs;
}

} // namespace

Completion<Result<>> WriteAtomicallyAside(const Path& path, std::string_view bytes, Access access)
{
    Completion<Result<>> done;
    if (Result<> replaced = Replace(path, bytes, access); !replaced)
    {
        done(std::move(replaced));
        return done;
    }
    Syncs().Add(path, done);
    return done;
}

void WarnIfFails(const Completion<Result<>>& write)
{
    write.Then([](const Result<>& written) {
        if (!written)
        {
            Console::Warning(written.Error());
        }
    });
}

void FlushAsideWrites()
{
    Syncs().Flush();
}

} // namespace Platform::Files
