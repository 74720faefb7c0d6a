#include "engine/core/container.h"
#include "engine/scenes/chapters/chapters_manager.h"
#include "engine/scenes/ho/abstract_ho_location.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/manager/i_scenes_manager.h"
#include "platform/core/console.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "platform/time/clock.h"
#include "tools/bench/allocations.h"
#include "tools/bench/running_game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace OrvelEngine
{

namespace
{

constexpr const char* ShedScene = "garden_shed";

/// The whole game with the garden shed open, as its tile opens it.
class Shed final : public Bench::RunningGame
{
public:
    Shed()
    {
        Container::Get<Chapters::IChaptersManager>()->LoadChapter("garden");
        entered = StepUntil(
            [] {
                const auto* scenes = Container::Get<IScenesManager>();
                return scenes->CurSceneName() == ShedScene && !scenes->IsLoading() && !FadeScreen::Fading();
            },
            30);
        Wait(2);
        // The loading watchdog reports the finished load from its own thread, in real time: the event it sends is the
        // way in, not the shed at rest.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Steps(5);
    }

    bool entered = false;

    static HO::AbstractHoLocation* Location()
    {
        return dynamic_cast<HO::AbstractHoLocation*>(Container::Get<IScenesManager>()->GetSceneObject(ShedScene));
    }
};

/// The shed at rest: the draw calls of a whole picture, and what a frame allocates outside the scripts.
void ShedAtRest(benchmark::State& state)
{
    Shed shed;
    if (!shed.entered)
    {
        state.SkipWithError("the shed did not open");
        return;
    }
    Graphics::Invalidate();
    Graphics::Draw(Screen::Width(), Screen::Height());
    const int drawCalls = Graphics::Statistics().drawCalls;
    Shed::Steps(30);
    const std::int64_t before = Bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        Shed::Steps(1);
        ++frames;
    }
    state.counters["draw_calls"] = drawCalls;
    state.counters["allocations_per_frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(std::max<std::int64_t>(frames, 1));
}

/// The shed's activation, with its visibility and polygon steps, the random choice and the task slots.
void ShedActivation(benchmark::State& state)
{
    Shed shed;
    if (!shed.entered || !Shed::Location())
    {
        state.SkipWithError("the shed did not open");
        return;
    }
    auto* scenes = Container::Get<IScenesManager>();
    std::vector<double> milliseconds;
    for (auto _ : state)
    {
        state.PauseTiming();
        scenes->SceneSetActive(ShedScene, false);
        Shed::StepFrames(2);
        state.ResumeTiming();
        const double start = Clock::HardwareSeconds();
        scenes->SceneSetActive(ShedScene, true);
        milliseconds.push_back((Clock::HardwareSeconds() - start) * 1000);
        state.PauseTiming();
        Shed::StepFrames(2);
        state.ResumeTiming();
    }
    std::ranges::sort(milliseconds);
    state.counters["searched"] = static_cast<double>(Shed::Location()->ItemsToFind().size());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["max_ms"] = milliseconds.back();
}

BENCHMARK(ShedAtRest)->Name("search.shed_at_rest")->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(ShedActivation)->Name("search.activation")->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace OrvelEngine
