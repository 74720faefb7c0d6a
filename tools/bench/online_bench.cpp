#include "engine/core/container.h"
#include "engine/core/player_id_holder.h"
#include "engine/online/leaderboard_service.h"
#include "engine/online/services_endpoint.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/app/game_consent.h"
#include "game/app/launch.h"
#include "game/online/cloud_helper.h"
#include "game/screens/cloud/win_local_sign_in.h"
#include "platform/app/application.h"
#include "platform/core/console.h"
#include "platform/objects/frame.h"
#include "platform/os/alerts.h"
#include "platform/os/device.h"
#include "platform/os/settings.h"
#include "platform/time/clock.h"
#include "tests/support/temp_folder.h"
#include "tools/services/local_services.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace
{
using namespace OrvelEngine;

/// The real game against a local copy of the services.
struct OnlineGame
{
    explicit OnlineGame(const std::filesystem::path& dataFolder)
        : services(::Services::Options{.store = store.Path(), .port = 0, .country = "NL"})
    {
        Console::SetEcho(false);
        services.Start();
        OrvelEngine::Services::ServicesEndpoint::SetCurrent(
            *OrvelEngine::Services::ServicesEndpoint::Parse(services.ClientValues().dump()));
        application.emplace(ApplicationOptions{.dataFolder = dataFolder});
        Settings::SetInt(Game::GameConsent::PrivacyShownKey, 1);
        game.emplace();
        while (!Alerts::Pending() &&
               !(Container::TryGet<IScenesManager>() && !Container::TryGet<IScenesManager>()->CurSceneName().empty()))
        {
            Frame::Step(0.001f);
        }
    }
    ~OnlineGame()
    {
        game.reset();
        application.reset();
        OrvelEngine::Services::ServicesEndpoint::SetCurrent(std::nullopt);
    }

    const Testing::TempFolder store;
    ::Services::LocalServices services;
    std::optional<Application> application;
    std::optional<Game::Launch> game;
};

/// The processor time that the calling thread has used: a frame's own work, without the time other threads or
/// programs took the processor from it.
double MainThreadSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

/// Signs in with Google as a player does, through the local sign-in's windows for the name and the password: the
/// services keep saves only under an id that a sign-in proved.
bool SignInWithGoogle(Game::Helpers::ICloudHelper& cloud)
{
    std::optional<bool> signedIn;
    cloud.LogInGoogle([&signedIn](bool ok) { signedIn = ok; });
    const Game::Windows::WinLocalSignIn* answered = nullptr;
    for (const char* text : {"bench", "the bench's password"})
    {
        Game::Windows::WinLocalSignIn* window = nullptr;
        for (int frame = 0; frame < 600 && !window; ++frame)
        {
            Frame::Step(1.0f / 60);
            window = Container::Get<Windows::IWindowsManager>()->GetWindow<Game::Windows::WinLocalSignIn>();
            window = window == answered ? nullptr : window;
        }
        if (!window)
        {
            return false;
        }
        const auto answer = std::exchange(window->onAnswer, {});
        window->Close();
        answer(std::string(text));
        answered = window;
    }
    const double start = Clock::HardwareSeconds();
    while (!signedIn && Clock::HardwareSeconds() - start < 30)
    {
        Frame::Step(1.0f / 60);
    }
    return signedIn.value_or(false);
}

/// The background upload after a task: each frame's own work while it runs, and its wall time from start to answer.
void UploadAfterTask(benchmark::State& state)
{
    const Testing::TempFolder dataFolder;
    const OnlineGame running(dataFolder.Path());
    auto* cloud = Container::TryGet<Game::Helpers::ICloudHelper>();
    // The frames just after start-up still settle the first scene.
    for (int frame = 0; frame < 120; ++frame)
    {
        Frame::Step(1.0f / 60);
    }
    if (!cloud || !SignInWithGoogle(*cloud) || !cloud->HasLogin())
    {
        state.SkipWithError("no signed-in cloud save");
        return;
    }
    // The first upload registers the backend account, which a player who has played a task already has.
    {
        Routine<bool> first = cloud->UploadProgress();
        while (!first.IsDone())
        {
            Frame::Step(1.0f / 60);
        }
    }
    double longestFrameMs = 0;
    double longestFrameWallMs = 0;
    double wallMs = 0;
    for (auto _ : state)
    {
        const double started = Clock::HardwareSeconds();
        Routine<bool> upload = cloud->UploadProgress();
        while (!upload.IsDone())
        {
            const double frameStart = Clock::HardwareSeconds();
            const double frameWorkStart = MainThreadSeconds();
            Frame::Step(1.0f / 60);
            longestFrameMs = std::max(longestFrameMs, (MainThreadSeconds() - frameWorkStart) * 1000);
            longestFrameWallMs = std::max(longestFrameWallMs, (Clock::HardwareSeconds() - frameStart) * 1000);
        }
        wallMs = std::max(wallMs, (Clock::HardwareSeconds() - started) * 1000);
        if (!upload.Result())
        {
            state.SkipWithError("the upload failed");
            return;
        }
    }
    state.counters["longest_frame_work_ms"] = longestFrameMs;
    state.counters["longest_frame_wall_ms"] = longestFrameWallMs;
    state.counters["wall_ms"] = wallMs;
}

/// A new stars total queued for the leaderboard: its state written and the settings flushed to disk.
void StarChangeFlush(benchmark::State& state)
{
    struct PlayerId final : IPlayerIdHolder
    {
        const std::string& Id() const override { return id; }
        std::string id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    };
    struct NoSender final : OrvelEngine::Services::IRequestSender
    {
        std::optional<std::string> AuthToken() const override { return std::nullopt; }
        Routine<std::shared_ptr<OrvelEngine::Services::Models::Response>> Send(
            std::shared_ptr<const OrvelEngine::Services::Models::Request>,
            OrvelEngine::Services::ResponseFactory make) override
        {
            co_return make();
        }
    };
    const Testing::TempFolder dataFolder;
    const Application application(ApplicationOptions{.dataFolder = dataFolder.Path()});
    Console::SetEcho(false);
    // Offline, so that the sending run waits and only the queue is measured.
    Device::OverrideReachability(NetworkReachability::NotReachable);
    Container::Register<IPlayerIdHolder>(std::make_shared<PlayerId>());
    NoSender sender;
    {
        OrvelEngine::Services::LeaderboardService leaderboard(sender);
        double stars = 0;
        for (auto _ : state)
        {
            leaderboard.SchedulePostScore("merge.stars", ++stars);
        }
    }
    Container::Dispose();
    Device::OverrideReachability(std::nullopt);
}

BENCHMARK(UploadAfterTask)->Name("online.upload_after_task")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StarChangeFlush)->Name("online.star_change_flush")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
