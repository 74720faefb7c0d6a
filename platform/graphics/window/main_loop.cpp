#include "platform/graphics/window/main_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/audio/audio_device.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/window/window.h"
#include "platform/objects/frame.h"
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

} // namespace

void RunMainLoop(Window& window, const std::function<void(float)>& step)
{
    AudioDevice::Open(AudioOutput::Speakers);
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
        step(static_cast<float>(start - lastFrame));
        lastFrame = start;
        Guarded([&window] { window.Present(); });

        // Frames keep to a grid, so oversleeping doesn't add up; a late one starts a new grid rather than a rush.
        const double now = Clock::HardwareSeconds();
        due = std::max(due + FramePeriod(), now);
        std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
        window.PumpEvents();
    }
    AudioDevice::Close();
}

} // namespace Platform
