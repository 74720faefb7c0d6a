/*
 * Converts between tick counts, calendar parts, Unix time and the device's zone. Only ticks and
 * kind are stored: calendar parts are worked out on request through the chrono calendar, after
 * moving the day count from year 1 to 1970. Parts coming in pass through FromParts, which checks
 * them before computing ticks; the throwing constructor and AddMonths build on it. Zone
 * conversions ask the system for the offset at an instant, and the kind decides whether a shift is
 * due.
 */
#include "platform/time/date_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>

namespace Platform
{
namespace
{

constexpr int MaxYear = 9999;
constexpr int MonthsPerYear = 12;
constexpr int64_t UnixEpochDay = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

std::chrono::sys_days ToDays(int64_t ticks)
{
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TicksPerDay - UnixEpochDay));
}

std::chrono::year_month_day ToCalendar(int64_t ticks)
{
    return {ToDays(ticks)};
}

// Reads the ticks as UTC whatever the kind, and falls back to a zero offset when the system can't
// convert the time.
TimeSpan LocalOffsetAt(DateTime utc)
{
    const std::time_t seconds = utc.ToUnixSeconds();
    std::tm local{};
    return localtime_r(&seconds, &local) ? TimeSpan(local.tm_gmtoff * TimeSpan::TicksPerSecond) : TimeSpan();
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
{
    const std::optional<DateTime> date = FromParts(year, month, day, hour, minute, second, kind);
    if (!date)
    {
        throw std::out_of_range("The year, month, day and time do not form a date");
    }
    *this = *date;
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind)
{
    // A month outside 1 to 12 has 0 days, so the day test turns it away too.
    const bool validDate = year >= 1 && year <= MaxYear && day >= 1 && day <= DaysInMonth(year, month);
    const bool validTime = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    if (!validDate || !validTime)
    {
        return std::nullopt;
    }
    const std::chrono::sys_days days = std::chrono::year(year) / month / day;
    const int64_t midnight = (days.time_since_epoch().count() + UnixEpochDay) * TimeSpan::TicksPerDay;
    return DateTime(midnight + TimeSpan(hour, minute, second).Ticks(), kind);
}

int DateTime::DaysInMonth(int year, int month)
{
    if (month < 1 || month > MonthsPerYear)
    {
        return 0;
    }
    return static_cast<int>(static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day()));
}

DateTime DateTime::FromUnixSeconds(int64_t seconds)
{
    return UnixEpoch() + TimeSpan(TimeSpan::TicksPerSecond) * seconds;
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds)
{
    return UnixEpoch() + TimeSpan(TimeSpan::TicksPerMillisecond) * milliseconds;
}

int64_t DateTime::ToUnixSeconds() const
{
    // Dividing before subtracting rounds down even before 1970, since ticks are never negative:
    // half a second before the epoch gives -1, not 0.
    return ticks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

int64_t DateTime::ToUnixMilliseconds() const
{
    return ticks / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

int DateTime::Year() const
{
    return static_cast<int>(ToCalendar(ticks).year());
}

int DateTime::Month() const
{
    return static_cast<int>(static_cast<unsigned>(ToCalendar(ticks).month()));
}

int DateTime::Day() const
{
    return static_cast<int>(static_cast<unsigned>(ToCalendar(ticks).day()));
}

int DateTime::DayOfYear() const
{
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DayOfWeek DateTime::DayOfWeek() const
{
    // c_encoding counts from Sunday as 0, the order of the enum.
    return static_cast<Platform::DayOfWeek>(std::chrono::weekday(ToDays(ticks)).c_encoding());
}

DateTime DateTime::ToLocalTime() const
{
    return kind == DateTimeKind::Local ? *this : (*this + LocalOffsetAt(*this)).WithKind(DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const
{
    if (kind == DateTimeKind::Utc)
    {
        return *this;
    }
    // The offset depends on the instant being sought; a second look settles it across a clock change.
    const TimeSpan first = LocalOffsetAt(*this);
    const TimeSpan second = LocalOffsetAt(*this - first);
    const DateTime utc = (*this - second).WithKind(DateTimeKind::Utc);
    // Say the clocks go from +1 to +2 at 01:00 UTC. Local 01:30 first finds +2, then +1, and 00:30
    // UTC reads back as 01:30, so it stands. Local 02:30 never occurs: 01:30 UTC reads back as
    // 03:30, and the code below takes over.
    if (first == second || (utc + LocalOffsetAt(utc)).Ticks() == ticks)
    {
        return utc;
    }
    // The clocks skip this time. It is read with the offset from before the jump, which moves it forward by the jump,
    // whichever side of UTC the zone lies: west of it the second look moves it back instead, onto the previous day when
    // the clocks jump at midnight.
    return (*this - std::min(first, second)).WithKind(DateTimeKind::Utc);
}

DateTime DateTime::AddMonths(int count) const
{
    // Months are counted from year 0, so January of year 1 is 12, the lower limit. 31 January 2024
    // plus one month gives 24289, which is year 2024 and month 2, and the day is cut to 29.
    const int64_t months = std::clamp<int64_t>(int64_t{Year()} * MonthsPerYear + Month() - 1 + count, MonthsPerYear,
                                               (MaxYear + 1) * MonthsPerYear - 1);
    const int year = static_cast<int>(months / MonthsPerYear);
    const int month = static_cast<int>(months % MonthsPerYear) + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month)), 0, 0, 0, kind) + TimeOfDay();
}

} // namespace Platform
