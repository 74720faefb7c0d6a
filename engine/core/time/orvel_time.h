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

} // namespace Utils
} // namespace OrvelEngine
