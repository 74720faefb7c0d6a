/*
 * Measures raising an event whose listeners are already added, and logging a formatted line from
 * the calling thread. Each benchmark reads a counter before and after its timed loop and reports
 * the difference. The logging one changes the shared data folder and console echo while it runs.
 */
#include "engine/core/events.h"
#include "engine/core/logger.h"
#include "engine/diagnostics/logs/log_folder.h"
#include "engine/diagnostics/logs/log_writer.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "platform/os/random.h"
#include "tools/bench/allocations.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace
{

using namespace OrvelEngine;

template <class Event>
void InvokeWarm(benchmark::State& state)
{
    constexpr int Listeners = 8;
    Event event;
    const Object owner{};
    std::int64_t sum = 0;
    for (int i = 0; i < Listeners; ++i)
    {
        event.AddListener(&owner, [&sum](int value) { sum += value; });
    }
    // Anything that only a first raise allocates falls before the count starts.
    event.Invoke(1);

    const std::int64_t before = Bench::AllocationCount();
    for (auto _ : state)
    {
        event.Invoke(1);
    }
    const std::int64_t allocations = Bench::AllocationCount() - before;
    // A total for the run: one allocation a raise over 1,000 iterations reads 1000.
    state.counters["allocations"] = static_cast<double>(allocations);
}

/// The write system calls that the calling thread has made, as the kernel counts them.
std::int64_t WriteCallsOfThisThread()
{
    std::ifstream counters("/proc/thread-self/io");
    std::string name;
    // A file that does not open, or a pair that does not parse, ends the loop and gives -1, and
    // LogCall then leaves its counter out.
    for (std::int64_t count = 0; counters >> name >> count;)
    {
        if (name == "syscw:")
        {
            return count;
        }
    }
    return -1;
}

void LogCall(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / ("orvel-bench-" + Random::NewGuid());
    Folders::SetData(folder);
    Console::SetEcho(false);
    LogMessageHandler::Init();
    {
        LogWriter writer;
        writer.Start();
        const ConsoleLogger logger("Board");
        const std::int64_t before = WriteCallsOfThisThread();
        int line = 0;
        for (auto _ : state)
        {
            logger.InfoFormat("Merged {0} into level {1}", "apple", ++line);
        }
        if (before >= 0)
        {
            state.counters["file_writes_on_caller"] = static_cast<double>(WriteCallsOfThisThread() - before);
        }
    }
    // The writer's scope has closed, so its destructor has run before the size is read and the
    // folder removed.
    LogFolder::WaitForJobs();
    state.counters["bytes_written"] = static_cast<double>(Files::Size(LogWriter::LogFilePathName()).value_or(0));
    Console::SetEcho(true);
    Folders::SetData({});
    std::filesystem::remove_all(folder);
}

BENCHMARK(InvokeWarm<OrvelEvent<int>>)->Name("core.event_invoke");
BENCHMARK(InvokeWarm<OrvelEventThreadSafe<int>>)->Name("core.event_invoke_thread_safe");
// The write and byte counters are totals, so a fixed count keeps runs comparable.
BENCHMARK(LogCall)->Name("core.log_call")->Iterations(20'000);

} // namespace
