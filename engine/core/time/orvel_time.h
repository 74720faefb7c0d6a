#pragma once

#include "engine/core/vocabulary.h"
#include "platform/time/clock.h"

#include <cstdint>

namespace OrvelEngine
{

/// The engine's clock: timers, sessions, offers and events all ask it what "now" is.
class OrvelTime
{
public:
    /// In the device's zone.
    static DateTime Now() { return Clock::Now(); }
    static DateTime UtcNow() { return Clock::UtcNow(); }
};

namespace Utils
{

inline constexpr DateTime UnixEpoch = DateTime::UnixEpoch();

/// Seconds since the epoch. A local time is taken as it is, not converted.
inline double UtcUnixTime(DateTime time = OrvelTime::UtcNow())
{
    return (time - UnixEpoch).TotalSeconds();
}

/// The same in whole seconds, cut toward zero.
inline std::int64_t UtcUnixTimeAsLong(DateTime time = OrvelTime::UtcNow())
{
    return (time - UnixEpoch).Ticks() / TimeSpan::TicksPerSecond;
}

/// A stored time in Unix seconds that the clock can show, from the epoch to the end of year 9999. A save may hold
/// anything, and a time outside this range counts as one that could not be read.
inline constexpr bool IsUnixTimeInRange(std::int64_t seconds)
{
    return seconds >= 0 && seconds <= (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

} // namespace Utils
} // namespace OrvelEngine
