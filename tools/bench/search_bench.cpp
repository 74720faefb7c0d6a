#include "engine/core/container.h"
#include "engine/media/cameras/camera_manager.h"
#include "engine/scenes/chapters/chapters_manager.h"
#include "engine/scenes/ho/abstract_ho_location.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "platform/core/console.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/screen.h"
#include "platform/input/input.h"
#include "platform/objects/scene.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"
#include "tools/bench/allocations.h"
#include "tools/bench/running_game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <thread>
#include <vector>

namespace OrvelEngine
{

namespace
{

constexpr const char* ShedScene = "garden_shed";
constexpr int Finger = 0;

double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> samples, double share)
{
    std::ranges::sort(samples);
    return samples.empty() ? 0 : samples[static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1))];
}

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
    // Counted before the first counter is set, whose entry is an allocation of its own.
    const std::int64_t allocations = Bench::AllocationCount() - before;
    state.counters["draw_calls"] = drawCalls;
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(frames, 1));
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

/// An object of this visit's search that a tap finds now: not found yet, and not the shears while the lid is shut.
ISceneItem* NextObject(HO::AbstractHoLocation& location)
{
    const ISceneItem* lid = location.GetItem("lid");
    for (int id : location.CurSearchListKeys())
    {
        ISceneItem* item = location.GetItem(id);
        if (item && item->Active() && !item->Disabled() && (item->Name() != "shears" || !lid || !lid->Active()))
        {
            return item;
        }
    }
    return nullptr;
}

/// One search, tapped to its end: the median and longest frame of a find and its mark, which writes nothing, and the
/// frame of the last find, which completes the search and saves what was found with the reward, in one transaction.
/// The thread's own time is the work; the rest of the frame's time is the wait for the disk.
struct SearchTimes
{
    std::vector<double> finds;
    double last = 0;
    double lastWait = 0;
};

/// Taps away the lesson popups of the first visit, which stand above the panel and would take the first taps.
void DismissLessons()
{
    for (int popups = 0; popups < 5; ++popups)
    {
        const Node* popup = Scenes::FindNode("tutorial_popup");
        const auto* rect = popup ? popup->GetComponent<RectTransform>() : nullptr;
        if (!rect)
        {
            return;
        }
        Input::PressFinger(Finger, rect->ScreenBounds().Center());
        Shed::StepFrames(2);
        Input::ReleaseFinger(Finger);
        Shed::StepFrames(30);
    }
}

std::optional<SearchTimes> PlaySearch(HO::AbstractHoLocation& location)
{
    SearchTimes times;
    DismissLessons();
    // As the key would open it, so that the shears under the lid are found as they come.
    if (ISceneItem* lid = location.GetItem("lid"))
    {
        lid->SetActive(false);
    }
    while (!location.IsSearchCompleted())
    {
        ISceneItem* object = NextObject(location);
        if (!object)
        {
            return std::nullopt;
        }
        Input::PressFinger(Finger, CameraTools::CameraManager::WorldToScreenPoint(object->CenterPosition()));
        Shed::StepFrames(2);
        Input::ReleaseFinger(Finger);
        const double wallStart = Clock::HardwareSeconds();
        const double start = ThreadMilliseconds();
        Shed::StepFrames(1);
        const double work = ThreadMilliseconds() - start;
        const double wait = (Clock::HardwareSeconds() - wallStart) * 1e3 - work;
        if (object->Active() && !object->Disabled())
        {
            return std::nullopt;
        }
        if (location.IsSearchCompleted())
        {
            times.last = work;
            times.lastWait = wait;
        }
        else
        {
            times.finds.push_back(work);
        }
        // The mark, and the slot's next entry.
        Shed::StepFrames(90);
    }
    return times;
}

/// The first search, which pays a chest, and the next, which pays gold.
void ShedFind(benchmark::State& state)
{
    Shed shed;
    HO::AbstractHoLocation* location = Shed::Location();
    if (!shed.entered || !location)
    {
        state.SkipWithError("the shed did not open");
        return;
    }
    auto* scenes = Container::Get<IScenesManager>();
    for (auto _ : state)
    {
        const std::optional<SearchTimes> first = PlaySearch(*location);
        Shed::StepFrames(60);
        // The completion's window goes without its button, which would leave the shed, and the shed starts again.
        Container::Get<Windows::IWindowsManager>()->DestroyAllWindows();
        Shed::StepFrames(2);
        scenes->SceneSetActive(ShedScene, false);
        Shed::StepFrames(2);
        scenes->SceneSetActive(ShedScene, true);
        Shed::StepFrames(60);
        const std::optional<SearchTimes> next = first ? PlaySearch(*location) : std::nullopt;
        if (!next)
        {
            state.SkipWithError("a search could not be completed");
            return;
        }
        std::vector<double> finds = first->finds;
        finds.insert(finds.end(), next->finds.begin(), next->finds.end());
        state.counters["find_ms"] = Percentile(finds, 0.5);
        state.counters["find_max_ms"] = Percentile(finds, 1);
        state.counters["first_last_find_and_save_ms"] = first->last;
        state.counters["first_last_find_disk_wait_ms"] = first->lastWait;
        state.counters["next_last_find_and_save_ms"] = next->last;
        state.counters["next_last_find_disk_wait_ms"] = next->lastWait;
    }
}

/// Zoomed in all the way, the frames of a hint's camera move towards an object out of view, each without drawing: the
/// thread's own time.
void ShedHintMove(benchmark::State& state)
{
    Shed shed;
    HO::AbstractHoLocation* location = Shed::Location();
    if (!shed.entered || !location)
    {
        state.SkipWithError("the shed did not open");
        return;
    }
    std::vector<double> frames;
    int moves = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        location->SetScale(location->ScaleMax());
        Shed::StepFrames(30);
        state.ResumeTiming();
        location->ShowHint(1);
        moves += location->IsSceneDragEnabled() ? 0 : 1;
        for (int frame = 0; frame < 600 && !location->IsSceneDragEnabled(); ++frame)
        {
            const double start = ThreadMilliseconds();
            Shed::StepFrames(1);
            frames.push_back(ThreadMilliseconds() - start);
        }
        state.PauseTiming();
        // The sparkle ends before the next hint.
        Shed::StepFrames(240);
        state.ResumeTiming();
    }
    state.counters["camera_moves"] = moves;
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
    state.counters["frame_median_ms"] = Percentile(frames, 0.5);
}

BENCHMARK(ShedAtRest)->Name("search.shed_at_rest")->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(ShedActivation)->Name("search.activation")->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(ShedFind)->Name("search.find")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ShedHintMove)->Name("search.hint_move")->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace OrvelEngine
