#pragma once

#include "platform/time/date_time.h"

#include <cstdint>

namespace Platform
{

/// The one door to wall time and monotonic time. It follows the system until a test switches it to
/// stepped time, which moves only when told to. Usable from any thread.
class Clock
{
public:
    static DateTime UtcNow();
    /// The wall time in the device's zone.
    static DateTime Now();

    /// Monotonic time since the process (or stepped time) started. It never jumps with the wall clock.
    static TimeSpan RealTime();
    static double RealSeconds();
    /// Monotonic seconds that pass even under stepped time; for pacing, I/O time-outs and profiling.
    static double HardwareSeconds();

    /// Freezes both clocks: wall time at `start` (taken as UTC), monotonic time at zero.
    static void UseSteppedTime(DateTime start);
    /// Follows the system again and forgets skipped time.
    static void UseSystemTime();
    static bool IsStepped();

    /// Moves both stepped clocks forward. Does nothing under system time.
    static void Advance(double seconds);
    /// Moves wall time alone, in either direction, as when the user changes the device's clock.
    static void SkipWallTime(TimeSpan span);
    static void SetUtcNow(DateTime now);
};

/// Measures elapsed monotonic time; follows stepped time.
class Stopwatch
{
public:
    static Stopwatch StartNew();

    /// Starts or continues measuring.
    void Start();
    void Stop();
    /// Stops and goes back to zero.
    void Reset();
    /// Goes back to zero and runs.
    void Restart();

    bool IsRunning() const { return running; }
    TimeSpan Elapsed() const;
    int64_t ElapsedMilliseconds() const { return Elapsed().Ticks() / TimeSpan::TicksPerMillisecond; }
    double ElapsedSeconds() const { return Elapsed().TotalSeconds(); }

private:
    TimeSpan accumulated;
    TimeSpan startedAt;
    bool running = false;
};

} // namespace Platform
