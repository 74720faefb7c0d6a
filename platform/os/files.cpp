#include "platform/os/files.h"
#include "platform/os/disk_faults.h"

#include "platform/os/write_steps.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Files
{
namespace
{

namespace fs = std::filesystem;

constexpr mode_t DefaultMode = 0666;
constexpr mode_t OwnerOnlyMode = 0600;
constexpr size_t ReadChunkSize = 64 * 1024;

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

Failure Failed(std::string_view action, const Path& path, std::error_code error = {errno, std::generic_category()})
{
    return {"Can't " + std::string(action) + " '" + path.string() + "': " + error.message()};
}

Result<> Outcome(std::string_view action, const Path& path, std::error_code error)
{
    return error ? Result<>(Failed(action, path, error)) : Result<>();
}

Path FolderOf(const Path& path)
{
    return path.has_parent_path() ? path.parent_path() : Path(".");
}

template <class Bytes>
Result<Bytes> ReadAll(const Path& path)
{
    const Descriptor file(path, O_RDONLY);
    if (file.id < 0)
    {
        return Failed("read", path);
    }
    Bytes bytes;
    bytes.reserve(static_cast<size_t>(Size(path).value_or(0)));
    std::array<typename Bytes::value_type, ReadChunkSize> chunk;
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

Result<> WriteAll(const Path& path, std::string_view bytes, int flags, mode_t mode = DefaultMode)
{
    if (Result<> created = CreateFolder(FolderOf(path)); !created)
    {
        return created;
    }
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
            bytes.remove_prefix(static_cast<size_t>(count));
        }
        else if (errno != EINTR)
        {
            return Failed("write", path);
        }
    }
    return {};
}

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

} // namespace

bool IsFile(const Path& path)
{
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
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? std::nullopt : std::optional(static_cast<int64_t>(size));
}

std::optional<DateTime> LastWriteTime(const Path& path)
{
    constexpr int NanosecondsPerTick = 100;
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0)
    {
        return std::nullopt;
    }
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
    static std::atomic<int> serial = 0;
    const Path temporary = path.string() + "." + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".tmp";

    const mode_t mode = access == Access::OwnerOnly ? OwnerOnlyMode : DefaultMode;
    Result<> result = WriteAll(temporary, bytes, O_TRUNC | O_SYNC, mode);
    // The bytes reach the device with each write; a device that cannot keep them refuses them there.
    if (result && DiskFaults::Refuses(path.native(), DiskFaults::Step::Sync))
    {
        result = Failed("sync", temporary);
    }
    if (result)
    {
        result = Move(temporary, path);
    }
    if (!result)
    {
        const WriteSteps::Step step(WriteSteps::Kind::Remove, temporary.native());
        unlink(temporary.c_str());
        return result;
    }
    // The rename itself is durable only once its folder is.
    const Descriptor folder(FolderOf(path), O_RDONLY | O_DIRECTORY);
    const WriteSteps::Step step(WriteSteps::Kind::FolderSync, FolderOf(path).native());
    fsync(folder.id);
    return {};
}

Result<> Write(const Path& path, std::string_view bytes)
{
    return WriteAll(path, bytes, O_TRUNC);
}

Result<> Append(const Path& path, std::string_view bytes)
{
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

Result<> Remove(const Path& path)
{
    std::error_code error;
    const WriteSteps::Step step(WriteSteps::Kind::Remove, path.native());
    fs::remove_all(path, error);
    return Outcome("remove", path, error);
}

Result<> Move(const Path& from, const Path& to)
{
    std::error_code error;
    const WriteSteps::Step step(WriteSteps::Kind::Rename, to.native());
    fs::rename(from, to, error);
    return Outcome("move", from, error);
}

Result<> Copy(const Path& from, const Path& to)
{
    std::error_code error;
    const WriteSteps::Step step(WriteSteps::Kind::Write, to.native());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return Outcome("copy", from, error);
}

std::vector<Path> ListFiles(const Path& folder, bool recursive)
{
    return recursive ? List<fs::recursive_directory_iterator>(folder, IsFile)
                     : List<fs::directory_iterator>(folder, IsFile);
}

std::vector<Path> ListFolders(const Path& folder)
{
    return List<fs::directory_iterator>(folder, IsFolder);
}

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
    while (existing.has_relative_path() && !fs::exists(existing, error))
    {
        existing = existing.parent_path();
    }
    const fs::space_info space = fs::space(existing, error);
    return error ? std::nullopt : std::optional(static_cast<int64_t>(space.available));
}

} // namespace Platform::Files
