#include "platform/graphics/gpu/compiler_code.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/os/threads.h"

namespace Platform::CompilerCode
{
namespace
{

/// How often the compiler's resident code is counted.
constexpr auto Interval = std::chrono::milliseconds(100);
/// The counts in a row that find no more of it before it is given back. A compile maps more as it runs, and a burst of
/// them, as a new screen's first frames make, a little more with each; once the count stands still for this long the
/// burst has ended, or what goes on runs code mapped already, which comes back at the cost of soft page faults.
constexpr int QuietCounts = 3;
constexpr std::size_t MiB = 1024 * 1024;
/// Less resident code than this is left: a compile brings back 5 to 50 MiB of it.
constexpr std::size_t Worth = 1 * MiB;

bool IsCompiler(std::string_view file)
{
    return file.starts_with("libLLVM");
}

/// Any shared library, the compiler among them, but not the program itself.
bool IsLibrary(std::string_view file)
{
    return file.find(".so") != std::string_view::npos;
}

/// Calls `visit(start, size)` for each range of code of the files that `chosen` takes. Only code: the libraries' data
/// pages, which the loader relocated, are never touched.
void ForEachCodeRange(bool (*chosen)(std::string_view file),
                      const std::function<void(std::uintptr_t, std::size_t)>& visit)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
    {
        // "start-end perms offset device inode path"
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        std::array<char, 5> perms{};
        int pathAt = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx %4s %*s %*s %*s %n", &start, &end, perms.data(), &pathAt) < 3 ||
            pathAt == 0 || std::string_view(perms.data()) != "r-xp")
        {
            continue;
        }
        const std::string_view path = std::string_view(line).substr(static_cast<std::size_t>(pathAt));
        if (chosen(path.substr(path.rfind('/') + 1)))
        {
            visit(start, end - start);
        }
    }
}

/// The process's page map: for each page of its address space whether it is mapped now, and whether from a file. The
/// system's file cache keeps a library's pages either way, so only the map says what the process holds.
class PageMap
{
public:
    PageMap()
        : pageSize(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
          file(open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC))
    {
    }
    ~PageMap()
    {
        if (file >= 0)
        {
            close(file);
        }
    }
    PageMap(const PageMap&) = delete;
    PageMap& operator=(const PageMap&) = delete;

    static bool IsMapped(std::uint64_t entry) { return (entry & (std::uint64_t{1} << 63)) != 0; }
    /// A mapped page of a file's mapping that is not the file's own was written since it was read: a breakpoint or a
    /// patch, which giving the page back would undo.
    static bool IsWritten(std::uint64_t entry) { return IsMapped(entry) && (entry & (std::uint64_t{1} << 61)) == 0; }

    std::size_t PageSize() const { return pageSize; }

    /// The entries of the pages from `start` on, one for each `PageSize()` of `size`; false where the map cannot be
    /// read.
    bool Read(std::uintptr_t start, std::size_t size, std::vector<std::uint64_t>& entries) const
    {
        entries.resize(size / pageSize);
        const std::size_t bytes = entries.size() * sizeof(std::uint64_t);
        return file >= 0 &&
               pread(file, entries.data(), bytes, static_cast<off_t>(start / pageSize * sizeof(std::uint64_t))) ==
                   static_cast<ssize_t>(bytes);
    }

private:
    std::size_t pageSize;
    int file;
};

/// Counts the compiler's code that is mapped into the process now.
class ResidentCounter
{
public:
    ResidentCounter()
    {
        ForEachCodeRange(IsCompiler,
                         [this](std::uintptr_t start, std::size_t size) { ranges.push_back({start, size}); });
    }

    bool Found() const { return !ranges.empty(); }

    /// The bytes mapped, or none where the page map cannot be read.
    std::optional<std::size_t> Bytes()
    {
        std::size_t mapped = 0;
        for (const auto& [start, size] : ranges)
        {
            if (!pageMap.Read(start, size, entries))
            {
                return std::nullopt;
            }
            mapped += static_cast<std::size_t>(std::ranges::count_if(entries, PageMap::IsMapped));
        }
        return mapped * pageMap.PageSize();
    }

private:
    struct Range
    {
        std::uintptr_t start;
        std::size_t size;
    };
    PageMap pageMap;
    std::vector<Range> ranges;
    std::vector<std::uint64_t> entries;
};

class Releaser
{
public:
    Releaser()
        : thread([this](const std::stop_token& stop) {
              ThisThread::SetName("compiler code");
              ResidentCounter compiler;
              std::size_t before = 0;
              int quiet = 0;
              std::mutex mutex;
              std::unique_lock lock(mutex);
              while (true)
              {
                  wake.wait_for(lock, stop, Interval, [] { return false; });
                  if (stop.stop_requested())
                  {
                      return;
                  }
                  const std::optional<std::size_t> now = compiler.Bytes();
                  if (!now)
                  {
                      return;
                  }
                  quiet = *now >= Worth && *now <= before ? quiet + 1 : 0;
                  before = *now;
                  if (quiet >= QuietCounts)
                  {
                      ReleaseLibraries();
                      before = 0;
                      quiet = 0;
                  }
              }
          })
    {
    }

private:
    std::condition_variable_any wake;
    std::jthread thread;
};

std::size_t ReleaseCodeOf(bool (*chosen)(std::string_view file))
{
    const PageMap pageMap;
    std::vector<std::uint64_t> entries;
    std::size_t released = 0;
    ForEachCodeRange(chosen, [&](std::uintptr_t start, std::size_t size) {
        if (!pageMap.Read(start, size, entries))
        {
            return;
        }
        // Each run of pages between written ones goes back to the file; a page not mapped goes along as it is.
        const std::size_t page = pageMap.PageSize();
        std::size_t runStart = 0;
        for (std::size_t i = 0; i <= entries.size(); ++i)
        {
            if (i < entries.size() && !PageMap::IsWritten(entries[i]))
            {
                continue;
            }
            if (i > runStart &&
                madvise(reinterpret_cast<void*>(start + runStart * page), (i - runStart) * page, MADV_DONTNEED) == 0)
            {
                released += (i - runStart) * page;
            }
            runStart = i + 1;
        }
    });
    return released;
}

} // namespace

std::size_t Release()
{
    return ReleaseCodeOf(IsCompiler);
}

std::size_t ReleaseLibraries()
{
    return ReleaseCodeOf(IsLibrary);
}

std::optional<std::size_t> Resident()
{
    ResidentCounter compiler;
    return compiler.Found() ? compiler.Bytes() : std::nullopt;
}

void ReleaseWhileRunning()
{
    static const bool loaded = [] {
        bool found = false;
        ForEachCodeRange(IsCompiler, [&found](std::uintptr_t, std::size_t) { found = true; });
        return found;
    }();
    if (loaded)
    {
        static Releaser releaser;
    }
}

} // namespace Platform::CompilerCode
