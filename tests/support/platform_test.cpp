#include "tests/support/platform_test.h"

#include "engine/core/container.h"
#include "platform/os/folders.h"
#include "platform/os/random.h"
#include "platform/time/clock.h"

#include <chrono>
#include <thread>

namespace Testing
{

using namespace Platform;

PlatformTest::PlatformTest(const std::filesystem::path& contentFolder)
{
    Clock::UseSteppedTime(DateTime(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc));
    Random::Seed(1);
    application.emplace(ApplicationOptions{dataFolder.Path(), Folders::Program() / contentFolder});
}

PlatformTest::~PlatformTest()
{
    // The registry is the process's own: what a test left in it would be found by the next test of the same run.
    OrvelEngine::Container::Dispose();
    application.reset();
    Clock::UseSystemTime();
}

void PlatformTest::StepFrames(int count)
{
    for (int frame = 0; frame < count; ++frame)
    {
        Application::StepFrame();
    }
}

void PlatformTest::Wait(double seconds)
{
    StepFrames(static_cast<int>(std::lround(seconds * 60)));
}

bool PlatformTest::StepUntil(const std::function<bool()>& condition, double seconds)
{
    for (const double end = Clock::RealSeconds() + seconds; !condition(); StepFrames())
    {
        if (Clock::RealSeconds() >= end)
        {
            return false;
        }
    }
    return true;
}

bool PlatformTest::StepUntilInRealTime(const std::function<bool()>& condition, double seconds)
{
    for (const double end = Clock::HardwareSeconds() + seconds; !condition(); StepFrames())
    {
        if (Clock::HardwareSeconds() >= end)
        {
            return false;
        }
        // Frames of stepped time cost next to nothing; the threads awaited need the processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace Testing
