// The main screen in the real game, while a link listener waits for a second copy: at rest, as a returning player sees
// it, and on a first visit, whose conversation waits for a tap with its hint pulsing. Times are the thread's own.

#include "engine/core/container.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "game/app/game_consent.h"
#include "game/app/launch.h"
#include "platform/app/application.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/screen.h"
#include "platform/objects/frame.h"
#include "platform/os/launch_link.h"
#include "platform/os/settings.h"
#include "platform/time/clock.h"
#include "tests/support/game_test.h"
#include "tests/support/heap_count.h"
#include "tests/support/temp_folder.h"
#include "tools/bench/allocations.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace
{

using namespace Game;

constexpr int FramesPerSecond = 60;
constexpr int RestingSeconds = 10;
constexpr double SettleRealSeconds = 1;

double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// `returning`: the story and the intro count as seen, as on the save that the window's figures at rest start from;
/// otherwise the main screen is a first visit's.
void MainScreenWithLinkListener(benchmark::State& state, bool returning)
{
    const Testing::TempFolder folder;
    Clock::UseSteppedTime(DateTime(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc));
    Application application{{.dataFolder = folder.Path()}};
    Settings::SetInt(GameConsent::PrivacyShownKey, 1);
    LinkListener listener(folder.Path());
    const auto owner = std::make_shared<Object>();
    Frame::On(FramePhase::Begin).AddListener(owner.get(), [&listener] { listener.Poll(); });
    std::optional<Launch> game;
    game.emplace();
    for (int frame = 0; frame < 60 * FramesPerSecond; ++frame)
    {
        Application::StepFrame();
        if (returning)
        {
            Testing::SkipStory();
            Testing::GameTest::LeaveIntro();
        }
        const auto* scenes = Container::TryGet<IScenesManager>();
        if (scenes && scenes->CurSceneName() == "main_screen" && !FadeScreen::Fading())
        {
            break;
        }
    }
    // What the visit shows settles. The frames come far faster than a display's, so
    // they also run for a while of real time: what threads of their own report of the loading, such as the load
    // watchdog's finished stages, arrives on one of these frames, as it would soon after a real loading.
    const double settleStart = Clock::HardwareSeconds();
    for (int frame = 0; frame < 5 * FramesPerSecond || Clock::HardwareSeconds() - settleStart < SettleRealSeconds;
         ++frame)
    {
        Application::StepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Each frame is drawn as the window draws it, which records the picture only after something shown changed.
    // The first drawing sizes the renderer's buffers, once for all frames. A frame allocates when the game's thread
    // takes any block from the heap in it: Lua's, the C libraries' and the GL driver's as well as the program's own.
    Graphics::Invalidate();
    Graphics::Draw(Screen::Width(), Screen::Height());
    if (Testing::HeapAllocations() < 0)
    {
        state.SkipWithError("the heap's blocks are not counted in this build");
        return;
    }
    // The step (scripts, tweens, the scene) and the drawing (the renderer and the GL driver under it) are also counted
    // apart, so that the figure says whose blocks they are.
    double work = 0;
    int allocatingFrames = 0;
    int allocatingSteps = 0;
    std::int64_t drawingBlocks = 0;
    std::int64_t drawCalls = 0;
    int frames = 0;
    for (auto _ : state)
    {
        for (int frame = 0; frame < RestingSeconds * FramesPerSecond; ++frame)
        {
            const std::int64_t before = Testing::HeapAllocations();
            const double start = ThreadMilliseconds();
            Application::StepFrame();
            const std::int64_t stepped = Testing::HeapAllocations();
            Graphics::Draw(Screen::Width(), Screen::Height());
            const std::int64_t drawn = Testing::HeapAllocations();
            allocatingFrames += drawn > before;
            allocatingSteps += stepped > before;
            drawingBlocks += drawn - stepped;
            drawCalls += Graphics::Statistics().drawCalls;
            work += ThreadMilliseconds() - start;
            ++frames;
        }
    }
    const double seconds = static_cast<double>(frames) / FramesPerSecond;
    state.counters["core_percent"] = work / (seconds * 1000) * 100;
    state.counters["allocating_frames_per_second"] = allocatingFrames / seconds;
    state.counters["allocating_steps_per_second"] = allocatingSteps / seconds;
    state.counters["drawing_blocks_per_frame"] = static_cast<double>(drawingBlocks) / frames;
    state.counters["draw_calls_per_frame"] = static_cast<double>(drawCalls) / frames;
    Frame::On(FramePhase::Begin).RemoveListenersOf(owner.get());
    game.reset();
}
BENCHMARK_CAPTURE(MainScreenWithLinkListener, at_rest, true)
    ->Name("links.main_screen_at_rest")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MainScreenWithLinkListener, first_visit, false)
    ->Name("links.main_screen_first_visit")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// The listener alone, with nobody connecting: what it adds to every frame.
void ListenerPollAtRest(benchmark::State& state)
{
    const Testing::TempFolder folder;
    LinkListener listener(folder.Path());
    const std::int64_t before = Bench::AllocationCount();
    for (auto _ : state)
    {
        listener.Poll();
    }
    state.counters["allocations"] = static_cast<double>(Bench::AllocationCount() - before);
}
BENCHMARK(ListenerPollAtRest)->Name("links.listener_poll")->Unit(benchmark::kMicrosecond);

} // namespace
