/*
 * Holds a length of time as one signed 64-bit tick count, from which every component and total is
 * computed on demand. Constructors and factories turn units into ticks, and the accessors divide
 * them back out. Spans are small values: apart from the compound assignments, the operators return
 * a new span and leave their operands alone.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

/// A signed length of time in ticks of 100 ns.
class TimeSpan
{
public:
    // Each unit is a whole multiple of the one before, so their quotients are exact. They are
    // 64-bit because an hour, 36'000'000'000 ticks, already exceeds 32 bits.
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}
    // The number of arguments decides what the first one means: one is ticks, three start at
    // hours, four or more at days.
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    // Components need not be in their usual range and may differ in sign, since they are simply
    // summed: 25 hours gives Days() 1 and Hours() 1.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                milliseconds * TicksPerMillisecond)
    {
    }

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan MaxValue() { return TimeSpan(std::numeric_limits<int64_t>::max()); }
    // Lies one tick further from zero than MaxValue(), so its exact negation does not fit.
    static constexpr TimeSpan MinValue() { return TimeSpan(std::numeric_limits<int64_t>::min()); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    /// These round to whole milliseconds and saturate; not-a-number gives zero.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    /// Reads "[-][d.]hh:mm[:ss[.fffffff]]".
    static std::optional<TimeSpan> Parse(std::string_view text);

    constexpr int64_t Ticks() const { return ticks; }

    /// Components, each with the sign of the span.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    // Division and remainder both truncate towards zero, which keeps the sign: for -90 minutes
    // Hours() is -1 and Minutes() is -30.
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    // The totals express the whole span in one unit, so -90 minutes is -1.5 hours. Converting
    // before the division keeps the fraction, though a double cannot hold every tick count beyond
    // 2^53.
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    /// The absolute value.
    TimeSpan Duration() const { return ticks < 0 ? -*this : *this; }

    /// With no pattern: "[-][d.]hh:mm:ss[.fffffff]". A pattern uses d, h, m, s and f, and escapes with "\".
    std::string ToString(std::string_view pattern = {}) const;

    /// Arithmetic saturates.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    // Goes through the saturating subtraction, so negating MinValue() gives MaxValue(). Duration()
    // relies on this to stay non-negative.
    TimeSpan operator-() const { return TimeSpan() - *this; }
    TimeSpan operator*(int64_t factor) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    // Also supplies ==; both compare the tick counts.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks = 0;
};

} // namespace Platform
