#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/player_id_holder.h"
#include "engine/ui/debug_console/debug_console.h"
#include "game/analytics/error_senders.h"
#include "platform/core/console.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/screen.h"
#include "platform/objects/frame.h"
#include "platform/objects/node.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/rect_transform.h"
#include "tools/bench/allocations.h"
#include "tools/bench/running_game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace
{
using namespace OrvelEngine;

/// The calling thread's write system calls and the bytes it has handed to them, as the kernel counts them.
struct Writes
{
    std::int64_t calls = 0;
    std::int64_t bytes = 0;

    static Writes OfThisThread()
    {
        std::ifstream counters("/proc/thread-self/io");
        Writes writes;
        std::string name;
        for (std::int64_t count = 0; counters >> name >> count;)
        {
            if (name == "syscw:")
            {
                writes.calls = count;
            }
            else if (name == "wchar:")
            {
                writes.bytes = count;
            }
        }
        return writes;
    }
};

/// The processor time that the calling thread has used; the rest of a call's time it waited.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// A line as the game logs it, heard by the log writer, the crash-reporting sender, the remote error log and the
/// console at once. Each error's text is new, so that the remote error log makes a record of every one.
void LogCallHeard(benchmark::State& state, bool error)
{
    const Bench::RunningGame running;
    auto* errorSender = dynamic_cast<Game::ErrorSender*>(Container::TryGet<Game::IErrorSender>());
    // Nothing listens at this address, so the uploads fail on the network's own thread.
    Game::Analytics::FireStoreErrorSender remote("http://127.0.0.1:9", *Container::Get<IAppMain>(),
                                                 *Container::Get<IPlayerIdHolder>());
    if (!errorSender || !errorSender->Initialized() || !remote.Listening() || !DebugConsole::Instance())
    {
        state.SkipWithError("an error sender or the console is not listening");
        return;
    }
    const ConsoleLogger logger("Board");
    int line = 0;
    // The game echoes each line to its standard error as it logs it; here that goes nowhere, but the write is made.
    std::fflush(stderr);
    const int standardError = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
    Platform::Console::SetEcho(true);
    // A frame now and then takes what the listeners queued, as the game's frames do; only the calls are counted.
    constexpr int CallsBetweenFrames = 50;
    Writes writes;
    double cpuSeconds = 0;
    Writes blockWrites = Writes::OfThisThread();
    double blockCpu = ThreadCpuSeconds();
    const auto endBlock = [&] {
        const Writes now = Writes::OfThisThread();
        writes.calls += now.calls - blockWrites.calls;
        writes.bytes += now.bytes - blockWrites.bytes;
        cpuSeconds += ThreadCpuSeconds() - blockCpu;
    };
    int inBlock = 0;
    for (auto _ : state)
    {
        error ? logger.ErrorFormat("Merge failed at cell {0}", ++line)
              : logger.InfoFormat("Merged at cell {0}", ++line);
        if (++inBlock == CallsBetweenFrames)
        {
            state.PauseTiming();
            endBlock();
            Bench::RunningGame::Steps(1);
            inBlock = 0;
            blockWrites = Writes::OfThisThread();
            blockCpu = ThreadCpuSeconds();
            state.ResumeTiming();
        }
    }
    endBlock();
    Platform::Console::SetEcho(false);
    std::fflush(stderr);
    dup2(standardError, STDERR_FILENO);
    close(standardError);
    state.counters["cpu_us"] = cpuSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["file_writes_on_caller"] = static_cast<double>(writes.calls);
    state.counters["bytes_written_on_caller"] = static_cast<double>(writes.bytes);
    Bench::RunningGame::Steps(5);
}

void LogInfoCall(benchmark::State& state)
{
    LogCallHeard(state, false);
}

void LogErrorCall(benchmark::State& state)
{
    LogCallHeard(state, true);
}

/// The rows of the console's list that have a view of their own.
int RowViews(const DebugConsole& console)
{
    return static_cast<int>(console.optimizedScrollView->ActiveTemplates().size());
}

/// A frame of the open console over 100,000 lines, at rest and while its list scrolls.
void OpenConsoleFrame(benchmark::State& state, bool scrolling)
{
    const Bench::RunningGame running;
    DebugConsole& console = *DebugConsole::Instance();
    console.Clear();
    for (int line = 0; line < 100'000; ++line)
    {
        console.AddMessage(Format("Line {0} of the log, with some words after it", line), LogType::Log, false, false);
    }
    console.show();
    // Pulled down by its grip, as a player would, so that the list has rows to show.
    console.SetFlagOneLine(false);
    console.mainPanel->SetSizeDelta({console.mainPanel->SizeDelta().x, Screen::Height() * 0.8f});
    console.optimizedScrollView->OnRectTransformChanged();
    float position = 0.5f;
    const auto frame = [&] {
        if (scrolling)
        {
            position = position > 0.1f ? position - 0.0001f : 0.9f;
            console.optimizedScrollView->SetNormalizedPosition(position);
        }
        Bench::RunningGame::Steps(1);
    };
    for (int warm = 0; warm < 30; ++warm)
    {
        frame();
    }
    const std::int64_t before = Bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        frame();
        ++frames;
    }
    const double allocations =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["rows"] = static_cast<double>(console.RowCount());
    state.counters["row_views"] = RowViews(console);
    // As many frames again with the console switched off: what the rest of the game allocates, dozens of times every
    // half second, is not the console's.
    console.GetNode().SetActive(false);
    Bench::RunningGame::Steps(5);
    const std::int64_t withoutBefore = Bench::AllocationCount();
    for (std::int64_t frame = 0; frame < frames; ++frame)
    {
        Bench::RunningGame::Steps(1);
    }
    const double allocationsWithout = static_cast<double>(Bench::AllocationCount() - withoutBefore) /
                                      static_cast<double>(std::max<std::int64_t>(frames, 1));
    console.GetNode().SetActive(true);
    state.counters["allocations_per_frame"] = allocations;
    state.counters["console_allocations_per_frame"] = allocations - allocationsWithout;
    const float viewHeight = console.scrollrect->Viewport().Size().y;
    const float rowHeight = console.logStringTemplate->GetRectTransform().Size().y;
    state.counters["visible_rows"] = std::ceil(viewHeight / std::max(rowHeight, 1.0f));
}

void OpenConsoleAtRest(benchmark::State& state)
{
    OpenConsoleFrame(state, false);
}

void OpenConsoleScrolling(benchmark::State& state)
{
    OpenConsoleFrame(state, true);
}

/// What the closed console adds to a frame: the frames with it, less those without it, in alternating blocks.
void ClosedConsoleFrame(benchmark::State& state)
{
    const Bench::RunningGame running;
    DebugConsole& console = *DebugConsole::Instance();
    console.hide();
    Node& node = console.GetNode();
    std::vector<double> with;
    std::vector<double> without;
    const auto block = [&](bool present, std::vector<double>& times) {
        node.SetActive(present);
        Bench::RunningGame::Steps(5);
        for (int frame = 0; frame < 50; ++frame)
        {
            const double start = Clock::HardwareSeconds();
            Bench::RunningGame::Steps(1);
            times.push_back(Clock::HardwareSeconds() - start);
        }
    };
    for (auto _ : state)
    {
        block(true, with);
        block(false, without);
    }
    node.SetActive(true);
    const auto median = [](std::vector<double>& times) {
        std::ranges::sort(times);
        return times[times.size() / 2] * 1000;
    };
    const auto mean = [](const std::vector<double>& times) {
        return std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size()) * 1000;
    };
    state.counters["frame_ms"] = mean(with);
    state.counters["cost_ms"] = mean(with) - mean(without);
    state.counters["median_cost_ms"] = median(with) - median(without);
}

BENCHMARK(LogInfoCall)->Name("diagnostics.log_info_call")->Iterations(2'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LogErrorCall)->Name("diagnostics.log_error_call")->Iterations(2'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenConsoleAtRest)->Name("console.open_frame_at_rest")->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenConsoleScrolling)->Name("console.open_frame_scrolling")->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(ClosedConsoleFrame)->Name("console.closed_frame")->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
