// The main game's board and merge event 1's, full of items, in the real game. Times are the thread's own, so that
// neither a busy machine nor the wait for the disk counts as work.

#include "engine/core/container.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "game/app/game_consent.h"
#include "game/app/launch.h"
#include "game/economy/player_game.h"
#include "game/events/game_events_manager.h"
#include "game/events/merge_event_interfaces.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "platform/app/application.h"
#include "platform/graphics/gpu/batcher.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/render/frame_recorder.h"
#include "platform/input/input.h"
#include "platform/os/settings.h"
#include "platform/time/clock.h"
#include "tests/support/temp_folder.h"
#include "tools/bench/allocations.h"
#include "tools/bench/yardstick.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace
{

using namespace Game;
using MergeGames::Common::CellAbstract;
using MergeGames::Common::MergeGameAbstract;

constexpr int Finger = 0;
constexpr int FramesPerSecond = 60;
/// It has four emitters, and more tasks than fit on the screen.
constexpr int BusyLevel = 18;
constexpr const char* Chains[] = {"fl", "tl", "fr", "eg", "br", "sw", "dr", "fi", "bo", "tr"};
// CircleOn takes the cell after this one, 31, as the centre of its circle.
constexpr int FromCell = 30;
constexpr int ToCell = 32;
/// Merge event 1's chains that are not emitters; each has levels 1 to 5.
constexpr const char* EventChains[] = {"sh", "ic", "dk", "tz"};
constexpr int EventChainLevels = 5;

// This clock stands still while the thread sleeps or waits, and leaves out the work of other
// threads.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Takes a copy, since sorting would disturb the caller's order, and needs at least one sample. The
// position is rounded down: for 2000 samples and a share of 0.99 it is 1979.
double Percentile(std::vector<double> samples, double share)
{
    std::ranges::sort(samples);
    return samples.at(static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1)));
}

void StepFrames(int count)
{
    for (int frame = 0; frame < count; ++frame)
    {
        Application::StepFrame();
    }
}

void WaitForScene(const char* name)
{
    // At most 3600 frames, a minute at 60 a second. The manager is looked up anew each time
    // because it may not exist yet in the first frames. The fade has to end as well, not just the
    // scene's name change.
    for (int frame = 0; frame < 60 * FramesPerSecond; ++frame)
    {
        Application::StepFrame();
        const auto* scenes = Container::TryGet<IScenesManager>();
        if (scenes && scenes->CurSceneName() == name && !FadeScreen::Fading())
        {
            return;
        }
    }
    throw std::runtime_error(std::string("The game did not reach ") + name);
}

/// Merge event 1 joined, its main screen open.
void JoinMergeEvent()
{
    Container::Get<IPlayerGame>()->SetLevel(3);
    Game::GameEvents::IGameEventMergeInfo* event = nullptr;
    for (auto* info : Container::Get<Game::GameEvents::IGameEventsManager>()->RegisteredGameEvents())
    {
        if (info->Name() == "event_merge1")
        {
            event = dynamic_cast<Game::GameEvents::IGameEventMergeInfo*>(info);
        }
    }
    if (!event)
    {
        throw std::runtime_error("The game has no merge event 1");
    }
    event->CheckAvailability();
    // A refusal is reported here by name; otherwise WaitForScene would run its full 3600 frames
    // and then blame the scene.
    if (!event->Start())
    {
        throw std::runtime_error("Merge event 1 did not start");
    }
    event->MergeEvent().OnMainButtonClickAction();
    WaitForScene("event_merge1_ms");
}

// Holds a complete running game with a filled board. The constructor returns once the board is
// reached, filled and drawn, so that loading stays out of the measurements.
class FullBoard
{
public:
    /// The main board, or else merge event 1's with its emitters left in place, blinking.
    enum class Kind
    {
        Main,
        Event,
    };

    explicit FullBoard(Kind kind = Kind::Main)
    {
        // The clock and the setting come before the launch, so the game starts on a fixed date
        // with the privacy notice marked as shown.
        Clock::UseSteppedTime(DateTime(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc));
        Settings::SetInt(GameConsent::PrivacyShownKey, 1);
        game.emplace();
        WaitForScene("main_screen");
        const char* sceneName = kind == Kind::Main ? "merge_game" : "event_merge1";
        if (kind == Kind::Main)
        {
            // Set before the switch, so that the board's scene opens at this level.
            Container::Get<IPlayerGame>()->SetLevel(BusyLevel);
        }
        else
        {
            JoinMergeEvent();
        }
        Container::Get<IScenesManager>()->SwitchScene(sceneName);
        WaitForScene(sceneName);
        scene = dynamic_cast<MergeGameAbstract*>(Container::Get<IScenesManager>()->CurSceneObject());
        if (!scene || !scene->Board())
        {
            throw std::runtime_error(std::string("No board in ") + sceneName);
        }

        for (int index = 0; index < scene->Board()->CellsCount(); ++index)
        {
            if (kind == Kind::Main)
            {
                // The chain changes from cell to cell and the level after ten cells: cell 37 gets
                // chain 7 at level 4, "fi4".
                const std::string key =
                    Format("{0}{1}", Chains[index % std::size(Chains)], 1 + index / std::size(Chains));
                // A third lie in webs, which are drawn with an effect.
                Put(index, key, index % 3 == 1 ? R"({"l":1})" : "");
            }
            else if (!Cell(index).BoardItem().Key().starts_with("bg"))
            {
                // Four chains in turn, with a level that rises after each four cells and starts
                // over after 5: cell 37 gets chain 1 and level 1 + 9 % 5, which is "ic5".
                const auto chain = static_cast<std::size_t>(index) % std::size(EventChains);
                const std::size_t level =
                    1 + static_cast<std::size_t>(index) / std::size(EventChains) % EventChainLevels;
                Put(index, Format("{0}{1}", EventChains[chain], level));
            }
        }
        StepFrames(2 * FramesPerSecond);
        Graphics::Draw(Screen::Width(), Screen::Height());
    }

    // Ends the game ahead of the other members. Left to the usual reverse order, the batcher, the
    // recorder and the scene reference would go first.
    ~FullBoard() { game.reset(); }

    // Works on an occupied cell too: the old blocker is removed and the old item hidden before the
    // new key is set. BoardMerge depends on this when it fills the same two cells in each round.
    void Put(int index, const std::string& key, const char* data = "") const
    {
        auto& item = Cell(index).BoardItem();
        item.AssignBlocker(std::nullopt);
        item.Hide();
        item.AssignKey(key, data);
    }

    CellAbstract& Cell(int index) const { return *scene->Board()->Item(index); }
    Vector2 Centre(int index) const { return Cell(index).GetRectTransform().ScreenBounds().Center(); }

    // The press gets a frame of its own before the finger moves. The finger stays down at the end,
    // so the caller goes on dragging or releases it.
    void Carry(int from, int to) const
    {
        Input::PressFinger(Finger, Centre(from));
        StepFrames(1);
        Input::MoveFinger(Finger, Centre(to));
        StepFrames(2);
    }

    // Needs a finger that is already down, as Carry leaves it. With 0.05 radians a step, a full
    // circle takes about 126 frames.
    void CircleOn()
    {
        angle += 0.05f;
        const float radius = Screen::Size().x / 3;
        Input::MoveFinger(Finger, Centre(FromCell + 1) + Vector2(std::cos(angle), std::sin(angle)) * radius);
    }

    /// All that a frame takes before the GL driver.
    void RunFrame()
    {
        Application::StepFrame();
        const PixelBox screen{0, 0, Screen::Width(), Screen::Height()};
        recorder.Record(Screen::Width(), Screen::Height());
        batcher.Build(recorder.Commands(), screen, screen);
    }

private:
    // Declared before the application, which keeps its data there, and therefore removed after it.
    Testing::TempFolder folder;
    Application application{{.dataFolder = folder.Path()}};
    std::optional<Launch> game;
    Ref<MergeGameAbstract> scene;
    FrameRecorder recorder;
    Batcher batcher;
    float angle = 0;
};

void MeasureDrag(benchmark::State& state, FullBoard::Kind kind)
{
    FullBoard board(kind);
    board.Carry(FromCell, ToCell);
    std::vector<double> work;
    for (auto _ : state)
    {
        board.CircleOn();
        // The finger's move is made before the clock is read, so the sample holds the frame's work
        // alone.
        const double start = ThreadMilliseconds();
        board.RunFrame();
        work.push_back(ThreadMilliseconds() - start);
    }
    state.counters["frame_work_median_ms"] = Percentile(work, 0.5);
    state.counters["frame_work_p99_ms"] = Percentile(work, 0.99);

    // The finger rests. Only the frames with a once-a-second tick may allocate.
    constexpr int RestingSeconds = 10;
    // A second of frames lets the effects of the movement fade before the counting starts.
    StepFrames(FramesPerSecond);
    int allocatingFrames = 0;
    for (int frame = 0; frame < RestingSeconds * FramesPerSecond; ++frame)
    {
        const std::int64_t before = Bench::AllocationCount();
        board.RunFrame();
        // The comparison adds 0 or 1, so a frame with fifty allocations counts once. Ten such
        // frames among the 600 give 1 a second.
        allocatingFrames += Bench::AllocationCount() > before;
    }
    state.counters["allocating_frames_per_second"] = static_cast<double>(allocatingFrames) / RestingSeconds;

    // Without this, the draw could leave out what has not changed, and the count of draw calls
    // would not cover the whole screen.
    Graphics::Invalidate();
    Graphics::Draw(Screen::Width(), Screen::Height());
    state.counters["draw_calls"] = Graphics::Statistics().drawCalls;
}
void BoardDrag(benchmark::State& state)
{
    MeasureDrag(state, FullBoard::Kind::Main);
}
BENCHMARK(BoardDrag)->Name("board.drag")->Iterations(2000)->Unit(benchmark::kMillisecond);

void EventBoardDrag(benchmark::State& state)
{
    MeasureDrag(state, FullBoard::Kind::Event);
}
BENCHMARK(EventBoardDrag)->Name("event_board.drag")->Iterations(2000)->Unit(benchmark::kMillisecond);

/// Whole frames of a drag, drawing included: as the game draws them, and with every pixel drawn anew.
void BoardInMotion(benchmark::State& state)
{
    FullBoard board;
    board.Carry(FromCell, ToCell);
    const auto frame = [&] {
        board.CircleOn();
        Application::StepFrame();
        Graphics::Draw(Screen::Width(), Screen::Height());
        // Waits until the GPU is done, so that its work falls within the timed frame and does not
        // spill into the next.
        glFinish();
    };
    // One frame outside the timing takes the costs of a first draw.
    frame();

    Bench::ReadyMadeBatch yardstick;
    Bench::Timings moving;
    Bench::Timings full;
    Bench::Timings readyMade;
    for (auto _ : state)
    {
        // The three kinds take turns in each round, so a slow spell of the machine falls on all of
        // them and largely cancels out in the ratios.
        moving.Time(frame);
        Graphics::Invalidate();
        full.Time(frame);
        readyMade.Time([&] { yardstick.Draw(); });
    }
    state.counters["frame_ms"] = moving.MedianMilliseconds();
    state.counters["frame_ratio"] = moving.MedianMilliseconds() / readyMade.MedianMilliseconds();
    state.counters["full_redraw_ratio"] = full.MedianMilliseconds() / readyMade.MedianMilliseconds();
}
BENCHMARK(BoardInMotion)->Name("board.in_motion")->Iterations(200)->Unit(benchmark::kMillisecond);

/// The whole frame in which the item is let go: the rule, the save, the script's hooks, the sound and the effect.
void BoardMerge(benchmark::State& state)
{
    FullBoard board;
    std::vector<double> work;
    std::vector<double> waits;
    for (auto _ : state)
    {
        board.Put(FromCell, "fl1");
        board.Put(ToCell, "fl1");
        board.Carry(FromCell, ToCell);
        // The release is handled in the next StepFrame, which is the one measured.
        Input::ReleaseFinger(Finger);

        const double wallStart = Clock::HardwareSeconds();
        const double start = ThreadMilliseconds();
        Application::StepFrame();
        work.push_back(ThreadMilliseconds() - start);
        // Time on the wall less the thread's own time is what the frame spent waiting, reported
        // below as the disk's share.
        waits.push_back((Clock::HardwareSeconds() - wallStart) * 1e3 - work.back());

        // Two fl1 make one fl2. Without this check a failed merge would pass for a very fast one.
        if (board.Cell(ToCell).BoardItem().Key() != "fl2")
        {
            state.SkipWithError("The items did not merge");
            return;
        }
        // Lets the effects of this merge run out, so that they do not add to the next sample.
        StepFrames(FramesPerSecond);
    }
    state.counters["merge_and_save_ms"] = Percentile(work, 0.5);
    state.counters["disk_sync_ms"] = Percentile(waits, 0.5);
}
BENCHMARK(BoardMerge)->Name("board.merge")->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace
