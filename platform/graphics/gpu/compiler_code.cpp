#include "platform/graphics/gpu/compiler_code.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/os/threads.h"

namespace Platform::CompilerCode
{
namespace
{

constexpr auto Interval = std::chrono::seconds(1);
constexpr std::size_t MiB = 1024 * 1024;
/// Less growth than this is other files being read, not a compile.
constexpr std::size_t FirstGrowth = 1 * MiB;
/// A compile maps about 25 MiB of code again, a small one about 5 MiB, and after the first ones compiles are rare: a
/// new drawing state now and then. Giving that back within a second costs the next compile about a millisecond of soft
/// page faults; keeping it would hold it for the rest of the run, through the screens that need the most memory.
constexpr std::size_t LaterGrowth = 4 * MiB;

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

/// The process's resident file-backed and shared memory.
std::size_t SharedResident()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    std::size_t shared = 0;
    statm >> size >> resident >> shared;
    return shared * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

class Releaser
{
public:
    Releaser()
        : thread([this](const std::stop_token& stop) {
              ThisThread::SetName("compiler code");
              std::size_t after = SharedResident();
              std::size_t growth = FirstGrowth;
              std::mutex mutex;
              std::unique_lock lock(mutex);
              while (true)
              {
                  wake.wait_for(lock, stop, Interval, [] { return false; });
                  if (stop.stop_requested())
                  {
                      return;
                  }
                  if (SharedResident() >= after + growth)
                  {
                      ReleaseLibraries();
                      after = SharedResident();
                      growth = LaterGrowth;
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
