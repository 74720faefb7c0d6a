#include "platform/os/aside_writes.h"

#include "platform/core/console.h"
#include "platform/os/disk_faults.h"
#include "platform/os/write_steps.h"
#include "platform/routines/workers.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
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

/// Writes a temporary file beside `path`, made with its final access, and gives its path; nothing replaces `path` yet.
Result<Path> WriteTemporary(const Path& path, std::string_view bytes, Access access)
{
    static std::atomic<int> serial = 0;
    if (Result<> created = CreateFolder(FolderOf(path)); !created)
    {
        return Failure{created.Error()};
    }
    SweepLeftTemporaries(FolderOf(path));
    const Path temporary = path.string() + "." + std::to_string(getpid()) + "-" + std::to_string(++serial) +
                           std::string(AsideTemporaryTail);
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
    if (!result)
    {
        const WriteSteps::Step step(WriteSteps::Kind::Remove, temporary.native());
        unlink(temporary.c_str());
        return Failure{result.Error()};
    }
    return temporary;
}

/// Syncs `what`, a file or, with O_DIRECTORY, a folder; `path` is what the disk faults of tests name.
Result<> SyncOne(const Path& what, int flags, const Path& path)
{
    const int file = open(what.c_str(), flags | O_CLOEXEC);
    const bool synced = [&] {
        const bool folder = (flags & O_DIRECTORY) != 0;
        const WriteSteps::Step step(folder ? WriteSteps::Kind::FolderSync : WriteSteps::Kind::Sync, what.native());
        return file >= 0 &&
               !DiskFaults::Refuses(path.native(), folder ? DiskFaults::Step::FolderSync : DiskFaults::Step::Sync) &&
               fsync(file) == 0;
    }();
    Result<> result = synced ? Result<>() : Result<>(Failed("sync", what));
    if (file >= 0)
    {
        close(file);
    }
    return result;
}

/// Puts the temporary file on the disk, then renames it over `path` and puts the folder's new entry on the disk: a
/// loss of power at any point leaves the old content or the new under the name, never a part of it. A temporary that
/// cannot be kept is removed, and the old content stays.
Result<> PutInPlace(const Path& temporary, const Path& path)
{
    Result<> result = SyncOne(temporary, O_RDONLY, path);
    if (result)
    {
        const WriteSteps::Step step(WriteSteps::Kind::Rename, path.native());
        if (rename(temporary.c_str(), path.c_str()) != 0)
        {
            result = Failed("move", temporary);
        }
    }
    if (!result)
    {
        const WriteSteps::Step step(WriteSteps::Kind::Remove, temporary.native());
        unlink(temporary.c_str());
        return result;
    }
    return SyncOne(FolderOf(path), O_RDONLY | O_DIRECTORY, FolderOf(path));
}

/// One spelling of each file, so that "a/./b", "a//b" and a relative path that leads to "a/b" wait for its writes.
Path Spelling(const Path& path)
{
    std::error_code error;
    const Path absolute = std::filesystem::absolute(path, error);
    return (error ? path : absolute).lexically_normal();
}

/// The thread that puts the files written aside in place, in the order they were written.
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

    void Add(Path path, Path temporary, Completion<Result<>> done)
    {
        {
            const std::lock_guard lock(mutex);
            Path key = Spelling(path);
            ++pending[key];
            waiting.push_back({std::move(path), std::move(key), std::move(temporary), std::move(done)});
            ++added;
        }
        changed.notify_all();
    }

    /// Waits until no write to `path`, or to a file under it, is still on its way.
    void WaitFor(const Path& path)
    {
        std::unique_lock lock(mutex);
        if (pending.empty())
        {
            return;
        }
        const Path spelling = Spelling(path);
        const std::string& under = spelling.native();
        const auto concerns = [&] {
            return std::ranges::any_of(pending, [&](const auto& entry) {
                const std::string& written = entry.first.native();
                return written.starts_with(under) &&
                       (written.size() == under.size() || written[under.size()] == '/' || under.ends_with('/'));
            });
        };
        changed.wait(lock, [&] { return !concerns(); });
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
        /// The path as `pending` spells it.
        Path key;
        Path temporary;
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
            Result<> result = PutInPlace(next.temporary, next.path);
            // The completion belongs to the main thread.
            Workers::PostToMainThread([done = std::move(next.done), result = std::move(result)] { done(result); });
            lock.lock();
            if (--pending[next.key] == 0)
            {
                pending.erase(next.key);
            }
            ++synced;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Waiting> waiting;
    /// The writes on their way, by the path's one spelling.
    std::map<Path, int> pending;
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
    if (IsFolder(path))
    {
        // The rename could never take the name: said at once, as a write that cannot begin is.
        errno = EISDIR;
        done(Result<>(Failed("replace", path)));
        return done;
    }
    Result<Path> temporary = WriteTemporary(path, bytes, access);
    if (!temporary)
    {
        done(Result<>(Failure{temporary.Error()}));
        return done;
    }
    Syncs().Add(path, std::move(*temporary), done);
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

void WaitForAsideWrites(const Path& path)
{
    Syncs().WaitFor(path);
}

} // namespace Platform::Files
