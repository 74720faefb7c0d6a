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

/// How often the compiler's resident code is counted. A compile runs for a few milliseconds to half a second, and what
/// it brought back is given back at the first count after it ends.
constexpr auto Interval = std::chrono::milliseconds(100);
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

/// Calls `visit(start, size)` for each range of code of the files that `chosen` takes. Only code: a page of it is never
/// written, so the file holds exactly what is given back. The libraries' data pages, which the loader relocated, are
/// never touched.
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

/// Counts the pages of the given ranges that are mapped into the process now, from the page map: the system's file
/// cache keeps them either way, so only the map says what the process holds.
class ResidentCounter
{
public:
    ResidentCounter()
        : pageSize(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
          pageMap(open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC))
    {
        ForEachCodeRange(IsCompiler,
                         [this](std::uintptr_t start, std::size_t size) { ranges.push_back({start, size}); });
    }
    ~ResidentCounter()
    {
        if (pageMap >= 0)
        {
            close(pageMap);
        }
    }
    ResidentCounter(const ResidentCounter&) = delete;
    ResidentCounter& operator=(const ResidentCounter&) = delete;

    bool Found() const { return !ranges.empty(); }

    /// The bytes mapped, or none where the page map cannot be read.
    std::optional<std::size_t> Bytes()
    {
        constexpr std::uint64_t Present = std::uint64_t{1} << 63;
        std::size_t present = 0;
        for (const auto& [start, size] : ranges)
        {
            entries.resize(size / pageSize);
            const auto bytes = static_cast<ssize_t>(entries.size() * sizeof(std::uint64_t));
            if (pageMap < 0 || pread(pageMap, entries.data(), static_cast<std::size_t>(bytes),
                                     static_cast<off_t>(start / pageSize * sizeof(std::uint64_t))) != bytes)
            {
                return std::nullopt;
            }
            present += static_cast<std::size_t>(
                std::count_if(entries.begin(), entries.end(), [](std::uint64_t entry) { return entry & Present; }));
        }
        return present * pageSize;
    }

private:
    struct Range
    {
        std::uintptr_t start;
        std::size_t size;
    };
    std::size_t pageSize;
    int pageMap;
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
                  // Given back once a compile has ended: while one runs, each count finds more.
                  if (*now >= Worth && *now <= before)
                  {
                      ReleaseLibraries();
                      before = 0;
                  }
                  else
                  {
                      before = *now;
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
    std::size_t released = 0;
    ForEachCodeRange(chosen, [&released](std::uintptr_t start, std::size_t size) {
        if (madvise(reinterpret_cast<void*>(start), size, MADV_DONTNEED) == 0)
        {
            released += size;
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
