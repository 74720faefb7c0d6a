/*
 * Serves wall and monotonic time from the system's clocks, or from a tick counter that callers
 * advance by hand. The stepped flag picks the source of both readings, while wallOffset is added
 * to wall time alone, so skipping wall time leaves stopwatches undisturbed. UseSteppedTime keeps
 * the start date in that same offset. A Stopwatch banks its finished stretches and adds the
 * running one; start it after a switch of source, because the two sources count from unrelated
 * origins.
 */
#include "platform/time/clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace Platform
{
namespace
{

using TickDuration = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;

std::atomic<bool> stepped = false;
std::atomic<int64_t> steppedTicks = 0;
/// Added to the stepped ticks, or to the system's time, to give the wall time.
std::atomic<int64_t> wallOffset = 0;

TimeSpan HardwareTime()
{
    // Set on the first call, so readings count from then.
    static const auto start = std::chrono::steady_clock::now();
    return TimeSpan(std::chrono::duration_cast<TickDuration>(std::chrono::steady_clock::now() - start).count());
}

int64_t SystemWallTicks()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<TickDuration>(sinceEpoch).count();
}

} // namespace

DateTime Clock::UtcNow()
{
    return DateTime(stepped ? steppedTicks.load() : SystemWallTicks(), DateTimeKind::Utc).AddTicks(wallOffset);
}

DateTime Clock::Now()
{
    return UtcNow().ToLocalTime();
}

TimeSpan Clock::RealTime()
{
    return stepped ? TimeSpan(steppedTicks) : HardwareTime();
}

double Clock::RealSeconds()
{
    return RealTime().TotalSeconds();
}

double Clock::HardwareSeconds()
{
    return HardwareTime().TotalSeconds();
}

void Clock::UseSteppedTime(DateTime start)
{
    steppedTicks = 0;
    wallOffset = start.Ticks();
    stepped = true;
}

void Clock::UseSystemTime()
{
    wallOffset = 0;
    stepped = false;
}

bool Clock::IsStepped()
{
    return stepped;
}

void Clock::Advance(double seconds)
{
    if (stepped && seconds > 0)
    {
        // Half a second adds 5,000,000 ticks. Zero and negative steps were turned away above, so
        // monotonic time can't run back.
        steppedTicks += std::llround(seconds * TimeSpan::TicksPerSecond);
    }
}

void Clock::SkipWallTime(TimeSpan span)
{
    wallOffset += span.Ticks();
}

void Clock::SetUtcNow(DateTime now)
{
    SkipWallTime(now - UtcNow());
}

Stopwatch Stopwatch::StartNew()
{
    Stopwatch stopwatch;
    stopwatch.Start();
    return stopwatch;
}

void Stopwatch::Start()
{
    if (!running)
    {
        startedAt = Clock::RealTime();
        running = true;
    }
}

void Stopwatch::Stop()
{
    // Elapsed must be read while running is still set, or the current stretch would be lost.
    accumulated = Elapsed();
    running = false;
}

void Stopwatch::Reset()
{
    *this = Stopwatch();
}

void Stopwatch::Restart()
{
    *this = StartNew();
}

TimeSpan Stopwatch::Elapsed() const
{
    return running ? accumulated + (Clock::RealTime() - startedAt) : accumulated;
}

} // namespace Platform
