/*
 * Reads, writes, lists and moves files through POSIX calls and std::filesystem, and turns system
 * errors into results that name the action and the path. Operations on a file's content first wait
 * for writes aside to that path, so they don't meet a replacement halfway. Plain writes share
 * WriteAll; WriteAtomically adds a temporary file, a rename and a folder sync around it.
 * WriteSteps objects live across the calls that change the disk, and DiskFaults can make writes
 * and syncs fail with ENOSPC.
 */
#include "platform/os/files.h"
#include "platform/os/aside_writes.h"
#include "platform/os/disk_faults.h"

#include "platform/os/write_steps.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Files
{
namespace
{

namespace fs = std::filesystem;

// Modes apply only when open creates the file, and the process's umask is taken off: 0666 under a
// umask of 022 gives 0644.
constexpr mode_t DefaultMode = 0666;
constexpr mode_t OwnerOnlyMode = 0600;
constexpr size_t ReadChunkSize = 64 * 1024;

// Owns one file descriptor and closes it at the end of the scope. Opening may fail, so callers
// check for a negative id first, while errno still tells why. O_CLOEXEC keeps the descriptor from
// programs that this process starts.
class Descriptor
{
public:
    Descriptor(const Path& path, int flags, mode_t mode = DefaultMode) : id(open(path.c_str(), flags | O_CLOEXEC, mode))
    {
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (id >= 0)
        {
            close(id);
        }
    }

    const int id;
};

// The default error is built from errno anew at each call, so call this straight after the failed
// operation, before anything else can change errno.
Failure Failed(std::string_view action, const Path& path, std::error_code error = {errno, std::generic_category()})
{
    return {"Can't " + std::string(action) + " '" + path.string() + "': " + error.message()};
}

Result<> Outcome(std::string_view action, const Path& path, std::error_code error)
{
    return error ? Result<>(Failed(action, path, error)) : Result<>();
}

// A bare name such as "a.txt" has an empty parent, which can't be opened or created; "." stands
// for it.
Path FolderOf(const Path& path)
{
    return path.has_parent_path() ? path.parent_path() : Path(".");
}

template <class Bytes>
Result<Bytes> ReadAll(const Path& path)
{
    WaitForAsideWrites(path);
    const Descriptor file(path, O_RDONLY);
    if (file.id < 0)
    {
        return Failed("read", path);
    }
    Bytes bytes;
    // The size is only a hint for the allocation. The loop reads until the end, so a file that
    // grows, or reports a size of 0, is still read whole.
    bytes.reserve(static_cast<size_t>(Size(path).value_or(0)));
    std::array<typename Bytes::value_type, ReadChunkSize> chunk;
    // Zero is the end of the file and stops the loop; -1 enters it, where an interrupted read is
    // tried again and any other error fails the whole read.
    while (const ssize_t count = read(file.id, chunk.data(), chunk.size()))
    {
        if (count > 0)
        {
            bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
        }
        else if (errno != EINTR)
        {
            return Failed("read", path);
        }
    }
    return bytes;
}

// Opens the file with the caller's flags, making its folder first, and writes until no bytes are
// left. A failure midway leaves what was already written, so a caller that needs all or nothing
// uses WriteAtomically.
Result<> WriteAll(const Path& path, std::string_view bytes, int flags, mode_t mode = DefaultMode)
{
    WaitForAsideWrites(path);
    if (Result<> created = CreateFolder(FolderOf(path)); !created)
    {
        return created;
    }
    // O_TRUNC empties an existing file inside open, so the truncation step spans just that call.
    std::optional<WriteSteps::Step> truncation;
    if ((flags & O_TRUNC) != 0)
    {
        truncation.emplace(WriteSteps::Kind::Truncate, path.native());
    }
    const Descriptor file(path, O_WRONLY | O_CREAT | flags, mode);
    truncation.reset();
    if (file.id < 0)
    {
        return Failed("write", path);
    }
    // Asked after the open: as on a device that is really full, the file has by then been created
    // or emptied.
    if (!bytes.empty() && DiskFaults::Refuses(path.native(), DiskFaults::Step::Write))
    {
        return Failed("write", path);
    }
    while (!bytes.empty())
    {
        const ssize_t count = [&] {
            const WriteSteps::Step step(WriteSteps::Kind::Write, path.native());
            return write(file.id, bytes.data(), bytes.size());
        }();
        if (count >= 0)
        {
            // A write may take only part of the bytes: if 4 of 10 are taken, the next turn offers
            // the remaining 6.
            bytes.remove_prefix(static_cast<size_t>(count));
        }
        else if (errno != EINTR)
        {
            return Failed("write", path);
        }
    }
    return {};
}

// An error ends the walk and returns what was found so far, so a missing folder gives an empty
// list. The paths are sorted because directories are read in no fixed order.
template <class Iterator>
std::vector<Path> List(const Path& folder, bool (*accept)(const Path&))
{
    std::vector<Path> paths;
    std::error_code error;
    for (Iterator entry(folder, error); !error && entry != Iterator(); entry.increment(error))
    {
        if (accept(entry->path()))
        {
            paths.push_back(entry->path());
        }
    }
    std::ranges::sort(paths);
    return paths;
}

/// The process that wrote a temporary file of an atomic write, "NAME.PID-SERIAL.atomic.tmp" or
/// "NAME.PID-SERIAL.aside.tmp"; none for any other name. The tails are this door's own, so that a file of another
/// program in a shared folder, such as "notes.2023-12.tmp", is never taken for one.
std::optional<pid_t> WriterOf(std::string_view name)
{
    if (name.ends_with(AsideTemporaryTail))
    {
        name.remove_suffix(AsideTemporaryTail.size());
    }
    else if (name.ends_with(AtomicTemporaryTail))
    {
        name.remove_suffix(AtomicTemporaryTail.size());
    }
    else
    {
        return std::nullopt;
    }
    const std::size_t dot = name.rfind('.');
    const std::size_t dash = name.rfind('-');
    // Both numbers need at least one digit. In "a.json.412-7", left once the tail is cut, the dot
    // is at 6 and the dash at 10, giving the process 412 and the serial 7.
    if (dot == std::string_view::npos || dash == std::string_view::npos || dash < dot + 2 || dash + 1 == name.size())
    {
        return std::nullopt;
    }
    const std::string_view pid = name.substr(dot + 1, dash - dot - 1);
    const std::string_view serial = name.substr(dash + 1);
    const auto digits = [](std::string_view text) {
        // Nine digits at most, so the number always fits a pid_t and std::stol can't throw.
        return text.size() <= 9 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(pid) || !digits(serial))
    {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

} // namespace

void SweepLeftTemporaries(const Path& folder)
{
    // Each folder is swept once per process; the normal form makes "a/./b" and "a/b" one entry.
    // The lock covers only the set, so a second caller returns at once, even while the first is
    // still sweeping.
    static std::mutex mutex;
    static std::set<Path> swept;
    {
        const std::lock_guard lock(mutex);
        if (!swept.insert(folder.lexically_normal()).second)
        {
            return;
        }
    }
    const pid_t self = getpid();
    std::error_code error;
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error))
    {
        const std::optional<pid_t> writer = WriterOf(entry->path().filename().native());
        // A writer that may still run keeps its file: only one that the system no longer knows has ended.
        if (!writer || *writer == self || *writer <= 0 || kill(*writer, 0) == 0 || errno != ESRCH)
        {
            continue;
        }
        const WriteSteps::Step step(WriteSteps::Kind::Remove, entry->path().native());
        unlink(entry->path().c_str());
    }
}

bool IsFile(const Path& path)
{
    WaitForAsideWrites(path);
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsFolder(const Path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<int64_t> Size(const Path& path)
{
    WaitForAsideWrites(path);
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? std::nullopt : std::optional(static_cast<int64_t>(size));
}

std::optional<DateTime> LastWriteTime(const Path& path)
{
    WaitForAsideWrites(path);
    constexpr int NanosecondsPerTick = 100;
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0)
    {
        return std::nullopt;
    }
    // Whole ticks only: 123456789 ns become 1234567 ticks.
    return DateTime::FromUnixSeconds(status.st_mtim.tv_sec).AddTicks(status.st_mtim.tv_nsec / NanosecondsPerTick);
}

Result<std::string> ReadText(const Path& path)
{
    return ReadAll<std::string>(path);
}

Result<std::vector<uint8_t>> ReadBytes(const Path& path)
{
    return ReadAll<std::vector<uint8_t>>(path);
}

Result<> WriteAtomically(const Path& path, std::string_view bytes, Access access)
{
    WaitForAsideWrites(path);
    // With the process id, the serial gives each write a temporary file of its own, even when
    // threads or processes replace the same file at once. Lying beside the target, it is normally
    // on the same file system, which rename requires.
    static std::atomic<int> serial = 0;
    const Path temporary = path.string() + "." + std::to_string(getpid()) + "-" + std::to_string(++serial) +
                           std::string(AtomicTemporaryTail);

    // The mode goes to the temporary file and comes along with the rename, so the replaced file's
    // permissions are not kept.
    const mode_t mode = access == Access::OwnerOnly ? OwnerOnlyMode : DefaultMode;
    // O_SYNC puts the bytes on the device before the rename. Otherwise a loss of power could leave
    // the new name on incomplete content.
    Result<> result = WriteAll(temporary, bytes, O_TRUNC | O_SYNC, mode);
    // The bytes reach the device with each write; a device that cannot keep them refuses them there.
    if (result && DiskFaults::Refuses(path.native(), DiskFaults::Step::Sync))
    {
        result = Failed("sync", temporary);
    }
    // Once its folder exists: the files that killed writers left in it go with the first write of a run.
    SweepLeftTemporaries(FolderOf(path));
    if (result)
    {
        result = Move(temporary, path);
    }
    if (!result)
    {
        // The target still has its old content here; only the temporary file goes, and the first
        // failure is the one reported.
        const WriteSteps::Step step(WriteSteps::Kind::Remove, temporary.native());
        unlink(temporary.c_str());
        return result;
    }
    // The rename itself is durable only once its folder is: until then a loss of power may bring the old content back,
    // so a folder that cannot be synced fails the write although the new content is in place.
    const Path folderPath = FolderOf(path);
    const Descriptor folder(folderPath, O_RDONLY | O_DIRECTORY);
    const WriteSteps::Step step(WriteSteps::Kind::FolderSync, folderPath.native());
    if (folder.id < 0 || DiskFaults::Refuses(folderPath.native(), DiskFaults::Step::FolderSync) ||
        fsync(folder.id) != 0)
    {
        return Failed("sync", folderPath);
    }
    return {};
}

// Empties the file in place, so a kill midway can leave a part of the content.
Result<> Write(const Path& path, std::string_view bytes)
{
    return WriteAll(path, bytes, O_TRUNC);
}

Result<> Append(const Path& path, std::string_view bytes)
{
    // With O_APPEND the system moves to the current end of the file before each write.
    return WriteAll(path, bytes, O_APPEND);
}

Result<> CreateFolder(const Path& path)
{
    std::error_code error;
    if (fs::is_directory(path, error))
    {
        return {};
    }
    // Only a folder that is made is a step: every write asks for its folder.
    const WriteSteps::Step step(WriteSteps::Kind::Create, path.native());
    error.clear();
    fs::create_directories(path, error);
    return Outcome("create", path, error);
}

// Takes a file or a whole folder tree; a path that doesn't exist counts as removed.
Result<> Remove(const Path& path)
{
    WaitForAsideWrites(path);
    std::error_code error;
    const WriteSteps::Step step(WriteSteps::Kind::Remove, path.native());
    fs::remove_all(path, error);
    return Outcome("remove", path, error);
}

// Replaces an existing file at the target. The system's rename doesn't cross file systems, so such
// a move fails rather than turning into a copy.
Result<> Move(const Path& from, const Path& to)
{
    WaitForAsideWrites(from);
    WaitForAsideWrites(to);
    std::error_code error;
    const WriteSteps::Step step(WriteSteps::Kind::Rename, to.native());
    fs::rename(from, to, error);
    return Outcome("move", from, error);
}

Result<> Copy(const Path& from, const Path& to)
{
    WaitForAsideWrites(from);
    WaitForAsideWrites(to);
    std::error_code error;
    const WriteSteps::Step step(WriteSteps::Kind::Write, to.native());
    // Overwrites the target in place, without the temporary file and syncs of WriteAtomically.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return Outcome("copy", from, error);
}

std::vector<Path> ListFiles(const Path& folder, bool recursive)
{
    WaitForAsideWrites(folder);
    return recursive ? List<fs::recursive_directory_iterator>(folder, IsFile)
                     : List<fs::directory_iterator>(folder, IsFile);
}

std::vector<Path> ListFolders(const Path& folder)
{
    return List<fs::directory_iterator>(folder, IsFolder);
}

// Backslashes count as separators, so "a\..\b" is refused like "a/../b", and "\a" like "/a". Whole
// parts are compared, so "a..b" passes. A zero byte is refused because system calls would end the
// path there.
bool IsSafeRelativePath(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
    {
        return false;
    }
    std::string withSlashes(name);
    std::ranges::replace(withSlashes, '\\', '/');
    const Path path = withSlashes;
    return path.is_relative() && std::find(path.begin(), path.end(), Path("..")) == path.end();
}

std::optional<int64_t> FreeSpace(const Path& path)
{
    std::error_code error;
    Path existing = fs::absolute(path, error);
    // Climbs to the nearest ancestor that exists, as the folder may not have been made yet: for
    // "/data/new/deep" with only "/data" present, the space of "/data" is told. The root has no
    // relative part, which ends the climb.
    while (existing.has_relative_path() && !fs::exists(existing, error))
    {
        existing = existing.parent_path();
    }
    const fs::space_info space = fs::space(existing, error);
    return error ? std::nullopt : std::optional(static_cast<int64_t>(space.available));
}

} // namespace Platform::Files
