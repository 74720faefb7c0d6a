#include "platform/graphics/window/main_loop.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <semaphore.h>
#include <thread>
#include <unistd.h>

#include "platform/audio/audio_device.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/window/window.h"
#include "platform/objects/frame.h"
#include "platform/os/settings.h"
#include "platform/routines/frame_rest.h"
#include "platform/time/clock.h"

namespace Platform
{
namespace
{

constexpr int DefaultFrameRate = 60;

/// How long a paused game sleeps before it looks for a request to quit.
constexpr int PausedWaitMilliseconds = 250;

double FramePeriod()
{
    return 1.0 / (Screen::TargetFrameRate() >= 1 ? Screen::TargetFrameRate() : DefaultFrameRate);
}

/// How long the game has, after a request to terminate, to save what is due and go by itself.
constexpr auto TerminationGrace = std::chrono::milliseconds(250);

/// Posted by the signal handler; never freed, since the watch may outlive every destructor.
sem_t* const terminationRequested = [] {
    auto* semaphore = new sem_t;
    sem_init(semaphore, 0, 0);
    return semaphore;
}();

void OnTerminationSignal(int)
{
    sem_post(terminationRequested);
}

/// A request to terminate ends the game in every state: through the loop as a closed window does, or, where the main
/// thread is held up, as by a system alert that waits for its answer, from here once the settings are written. Progress
/// is on disk as each action ends, so nothing else is due.
void WatchForTermination()
{
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::thread([] {
        while (sem_wait(terminationRequested) != 0)
        {
        }
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        std::this_thread::sleep_for(TerminationGrace);
        Settings::Flush();
        std::fputs("Terminated while the game could not stop by itself\n", stderr);
        _exit(EXIT_SUCCESS);
    }).detach();
}

/// The display's screen saver follows the screen's sleep switch.
void ApplySleepTimeout()
{
    static int applied = Screen::SystemSetting;
    if (Screen::SleepTimeout() == applied)
    {
        return;
    }
    applied = Screen::SleepTimeout();
    applied == Screen::NeverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

} // namespace

void RunMainLoop(Window& window, const std::function<void(float)>& step)
{
    [[maybe_unused]] static const bool watching = (WatchForTermination(), true);
    // The first frames need no sound, and a sound server may take a while to answer.
    AudioDevice::OpenAside(AudioOutput::Speakers);
    bool opening = true;
    double lastFrame = Clock::HardwareSeconds() - FramePeriod();
    double due = Clock::HardwareSeconds();
    while (!Lifecycle::IsQuitRequested())
    {
        if (Lifecycle::IsPaused())
        {
            window.PumpEvents(PausedWaitMilliseconds);
            due = Clock::HardwareSeconds();
            lastFrame = due - FramePeriod();
            continue;
        }
        const double start = Clock::HardwareSeconds();
        opening = opening && AudioDevice::TakeOpened();
        step(static_cast<float>(start - lastFrame));
        lastFrame = start;
        ApplySleepTimeout();
        Guarded([&window] { window.Present(); });

        // Frames keep to a grid, so oversleeping doesn't add up; a late one starts a new grid rather than a rush.
        const double now = Clock::HardwareSeconds();
        due = std::max(due + FramePeriod(), now);
        const double next = Frame::NextFrameTime(now, due);
        if (next > due && FrameRest::BeginRest())
        {
            // Whatever comes first ends the rest, and its frame runs at once.
            window.PumpEvents(static_cast<int>(std::ceil((next - now) * 1000)));
            FrameRest::EndRest();
            due = Clock::HardwareSeconds();
            continue;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
        window.PumpEvents();
    }
    AudioDevice::Close();
}

} // namespace Platform
