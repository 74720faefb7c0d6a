#include "engine/app/restart_engine_component.h"
#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "game/app/game_consent.h"
#include "game/app/launch.h"
#include "platform/app/application.h"
#include "platform/core/console.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/objects/frame.h"
#include "platform/os/alerts.h"
#include "platform/os/settings.h"
#include "platform/time/clock.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace
{
using namespace OrvelEngine;

/// The real game on the system clock, offline, with the consent given.
struct RunningGame
{
    explicit RunningGame(const std::filesystem::path& dataFolder) : application({.dataFolder = dataFolder})
    {
        Console::SetEcho(false);
        Settings::SetInt(Game::GameConsent::PrivacyShownKey, 1);
    }

    const Application application;
    const Game::Launch game;
};

/// Runs frames uncapped, as the game does while it loads, until a root other than `oldRoot` shows its first scene.
bool RunToFirstScene(Ref<IAppMain> oldRoot = {})
{
    const auto isShown = [&] {
        const auto* scenes = Container::TryGet<IScenesManager>();
        return !oldRoot && scenes && !scenes->CurSceneName().empty();
    };
    while (!isShown() && !Alerts::Pending())
    {
        Frame::Step(0.001f);
    }
    return isShown();
}

/// Runs and draws frames in real time, through the fade that uncovers the first scene.
void RunUntilInputIsTaken()
{
    for (double last = Clock::HardwareSeconds(); FadeScreen::Fading() || !AppGlobal::UserControlsEnabled();)
    {
        const double now = Clock::HardwareSeconds();
        Frame::Step(static_cast<float>(now - std::exchange(last, now)));
        Graphics::Draw(Screen::Width(), Screen::Height());
    }
}

/// From setting up the platform until the main screen takes input, on the saves of an earlier run.
void WarmStart(benchmark::State& state)
{
    const Testing::TempFolder dataFolder;
    std::optional<RunningGame> running(std::in_place, dataFolder.Path());
    RunToFirstScene();
    for (auto _ : state)
    {
        state.PauseTiming();
        running.reset();
        state.ResumeTiming();

        running.emplace(dataFolder.Path());
        if (!RunToFirstScene())
        {
            state.SkipWithError("start-up failed");
            break;
        }
        benchmark::DoNotOptimize(Graphics::Capture(1));
        RunUntilInputIsTaken();
    }
}

void SoftRestart(benchmark::State& state)
{
    const auto restart = [] {
        const Ref<IAppMain> oldRoot = Container::Get<IAppMain>();
        RestartEngineComponent::Restart();
        RunToFirstScene(oldRoot);
    };
    const auto heapBytes = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };

    const Testing::TempFolder dataFolder;
    const RunningGame running(dataFolder.Path());
    RunToFirstScene();
    restart();

    const double before = heapBytes();
    for (auto _ : state)
    {
        restart();
    }
    state.counters["heap_growth_kib"] = (heapBytes() - before) / 1024;
}

BENCHMARK(WarmStart)->Name("start_up.warm")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SoftRestart)->Name("start_up.soft_restart")->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace
