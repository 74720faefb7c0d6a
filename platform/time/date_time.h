#pragma once

#include "platform/time/time_span.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

enum class DateTimeKind
{
    Unspecified,
    Utc,
    Local,
};

enum class DayOfWeek
{
    Sunday,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
};

/// A calendar date and time in ticks of 100 ns since 1 January of the year 1, clamped to the years 1
/// to 9999. Comparisons and differences look at the ticks only, never at the kind. The current time
/// comes from Clock.
class DateTime
{
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), kind(kind)
    {
    }
    /// Throws std::out_of_range for an impossible date; use FromParts for outside input.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static constexpr DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    static int DaysInMonth(int year, int month);

    /// Reads ISO 8601 ("2024-03-01", "2024-03-01T10:20:30.5+02:00"), HTTP dates ("Fri, 01 Mar 2024
    /// 10:20:30 GMT") and "03/01/2024 10:20:30". A text that names a zone gives UTC.
    static std::optional<DateTime> Parse(std::string_view text);
    /// Reads a text that follows a ToString pattern exactly.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);

    constexpr int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    Platform::DayOfWeek DayOfWeek() const;
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr int Millisecond() const { return TimeOfDay().Milliseconds(); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }
    /// The midnight that starts this day.
    constexpr DateTime Date() const { return DateTime(ticks - TimeOfDay().Ticks(), kind); }

    /// Whole units since 1970, rounded down, with the ticks taken as UTC.
    int64_t ToUnixSeconds() const;
    int64_t ToUnixMilliseconds() const;

    /// An unspecified kind counts as UTC here...
    DateTime ToLocalTime() const;
    /// ...and as local here.
    DateTime ToUniversalTime() const;
    constexpr DateTime WithKind(DateTimeKind newKind) const { return DateTime(ticks, newKind); }

    DateTime AddTicks(int64_t count) const { return *this + TimeSpan(count); }
    DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
    /// A day that the target month lacks becomes its last day.
    DateTime AddMonths(int count) const;

    /// Patterns use yyyy, yy, MMM, MM, ddd, dd, HH, hh, mm, ss, f to fffffff, tt and K, with quotes or
    /// "\" for literals. Whole patterns: none or "G" ("MM/dd/yyyy HH:mm:ss"), "d" (its date alone),
    /// "o" (ISO 8601 with ticks and zone), "s", "u" and "r" (HTTP).
    std::string ToString(std::string_view pattern = {}) const;

    DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(ticks) + span).Ticks(), kind); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

private:
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

} // namespace Platform
