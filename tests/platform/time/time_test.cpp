/*
 * Covers dates, spans and the clock: tick limits, parsing, formatting, local time across clock
 * changes, and stepped time. The time zone and the clock mode are shared by the whole process, so
 * the tests that change them also put them back, the zone through a scoped object and the clock by
 * an explicit call at the end.
 */
#include "platform/time/clock.h"
#include "tests/support/time_zone.h"

#include <ctime>
#include <gtest/gtest.h>

namespace Platform
{
namespace
{

TEST(DateTime, CountsTicksAndCalendarDays)
{
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::MinValue().ToString("o"), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(DateTime::MaxValue().ToString("o"), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime::FromUnixSeconds(1709288430).ToString("r"), "Fri, 01 Mar 2024 10:20:30 GMT");
    // February has no 31st, so the day is cut to the month's last, which is the 29th in 2024.
    EXPECT_EQ(DateTime(2024, 1, 31, 13, 0, 0).AddMonths(1).ToString("d MMMM yy, h tt"), "29 February 24, 1 PM");
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));

    // Damaged saves may hold any number.
    EXPECT_EQ(DateTime::UnixEpoch() + TimeSpan::MaxValue(), DateTime::MaxValue());
    // Sums and conversions beyond the range stop at the nearest limit instead of overflowing.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(std::numeric_limits<int64_t>::min()), DateTime::MinValue());
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
}

TEST(DateTime, ParsesTheKnownForms)
{
    // The forms all name one instant. An offset is subtracted: 12:50:30 at +02:30 is 10:20:30 UTC,
    // and 23:20:30 at -11 on 29 February is 10:20:30 on 1 March. The slashed form puts the month
    // first.
    for (const char* text : {"2024-03-01T10:20:30Z", "2024-03-01T12:50:30+02:30", "2024-02-29T23:20:30.000-11",
                             " 2024-03-01 10:20:30 ", "Fri, 01 Mar 2024 10:20:30 GMT", "03/01/2024 10:20:30"})
    {
        EXPECT_EQ(DateTime::Parse(text), DateTime(2024, 3, 1, 10, 20, 30)) << text;
    }
    for (const char* text : {"", "2024-13-01", "2024-03-01T24:00:00", "2024-03-01x", "tomorrow"})
    {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
    EXPECT_EQ(DateTime::ParseExact("20240301-102030", "yyyyMMdd-HHmmss"), DateTime(2024, 3, 1, 10, 20, 30));
}

TEST(DateTime, ConvertsToLocalTimeAcrossAClockChange)
{
    // This rule puts the zone one hour ahead of UTC, and two from the last Sunday of March, which
    // is 31 March in 2024. The clocks jump from 02:00 to 03:00 at 01:00 UTC, between the two
    // instants below, so one hour of real time moves the local clock from 01:30 to 03:30.
    const Testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");

    const DateTime winter(2024, 3, 31, 0, 30, 0, DateTimeKind::Utc);
    const DateTime summer = winter.AddHours(1);
    EXPECT_EQ(winter.ToLocalTime().ToString("HH:mmK"), "01:30+01:00");
    EXPECT_EQ(summer.ToLocalTime().ToString("HH:mmK"), "03:30+02:00");
    EXPECT_EQ(winter.ToLocalTime().ToUniversalTime(), winter);
    EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
    // A time that is not UTC counts as local.
    EXPECT_EQ(winter.ToLocalTime().ToString("HH:mm zzz"), "01:30 +01:00");
    EXPECT_EQ(summer.ToLocalTime().WithKind(DateTimeKind::Unspecified).ToString("zz|z"), "+02|+2");
    EXPECT_EQ(winter.ToString("zzz"), "+00:00");
    // The parsed offset has to be applied: 03:30 less two hours is 01:30 UTC, the same instant as
    // summer.
    EXPECT_EQ(DateTime::ParseExact("2024-03-31 03:30 +02:00", "yyyy-MM-dd HH:mm zzz"), summer);
}

TEST(DateTime, ALocalTimeThatTheClocksSkipCountsAsTheTimeAfterTheirJump)
{
    // Each case moves to its own zone; the one before comes back at the end.
    const Testing::ScopedTimeZone zones("UTC0");
    // A skipped time is the one an hour later, east of UTC and west of it, where the clocks jump at midnight and the
    // day before must not be the answer.
    const std::tuple<const char*, DateTime, DateTime> cases[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", DateTime(2024, 3, 31, 2, 30, 0, DateTimeKind::Local),
         DateTime(2024, 3, 31, 1, 30, 0, DateTimeKind::Utc)},
        {"<-04>4<-03>,M9.1.6/24,M4.1.6/24", DateTime(2026, 9, 6, 0, 0, 0, DateTimeKind::Local),
         DateTime(2026, 9, 6, 4, 0, 0, DateTimeKind::Utc)},
    };
    for (const auto& [zone, local, utc] : cases)
    {
        Testing::ScopedTimeZone::Set(zone);
        EXPECT_EQ(local.ToUniversalTime(), utc) << zone;
        // An hour after the skipped time is a time that exists, and both must give the same
        // instant. In the first case 02:30 and 03:30 are both 01:30 UTC; in the second, midnight
        // and 01:00 are both 04:00 UTC.
        EXPECT_EQ(local.AddHours(1).ToUniversalTime(), utc) << zone;
    }
}

TEST(TimeSpan, RoundTripsThroughText)
{
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan::FromMinutes(-90), "-01:30:00"},
        {TimeSpan(2, 3, 4, 5, 60), "2.03:04:05.0600000"},
    };
    for (const auto& [span, text] : cases)
    {
        EXPECT_EQ(span.ToString(), text);
        EXPECT_EQ(TimeSpan::Parse(text), span);
    }
    // The backslash makes the colon literal, since a span pattern has no separator of its own.
    EXPECT_EQ(TimeSpan(0, 7, 9).ToString("m\\:ss"), "7:09");
    // The short form leaves out zero days and trailing zeros of the fraction; the long form keeps
    // the days and seven digits. The sign stands once, before the whole span.
    const std::tuple<TimeSpan, const char*, const char*> general[] = {
        {TimeSpan(0, 30, 0), "0:30:00", "0:00:30:00.0000000"},
        {-TimeSpan(1, 2, 3, 4, 500), "-1:2:03:04.5", "-1:02:03:04.5000000"},
    };
    for (const auto& [span, shortForm, longForm] : general)
    {
        EXPECT_EQ(span.ToString("g"), shortForm);
        EXPECT_EQ(span.ToString("G"), longForm);
    }
    EXPECT_FALSE(TimeSpan::Parse("1:60"));
}

TEST(Clock, SteppedTimeMovesOnlyWhenToldAndSkipsLeaveStopwatchesAlone)
{
    const DateTime start(2030, 1, 1);
    // Stepped time has to be on before the stopwatch starts, so that its start and its later
    // readings come from the same clock.
    Clock::UseSteppedTime(start);
    Stopwatch stopwatch = Stopwatch::StartNew();
    Clock::Advance(1.5);
    Clock::SkipWallTime(TimeSpan::FromHours(-2));
    EXPECT_EQ(Clock::UtcNow(), start.AddHours(-2).AddSeconds(1.5));

    stopwatch.Stop();
    Clock::Advance(10);
    stopwatch.Start();
    Clock::Advance(0.25);
    // 1.5 s before the stop and 0.25 s after the restart make 1750 ms. The ten seconds while
    // stopped and the two-hour skip add nothing.
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 1750);

    Clock::UseSystemTime();
    EXPECT_NEAR(static_cast<double>(Clock::UtcNow().ToUnixSeconds() - std::time(nullptr)), 0, 60);
}

} // namespace
} // namespace Platform
