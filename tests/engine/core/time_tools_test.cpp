/*
 * Checks how time spans become text and how ISO 8601 durations are read. The templates are shared
 * by all callers, so the tests set or reset them before formatting. Tables list the inputs beside
 * the expected results.
 */
#include "engine/core/time/time_tools.h"

#include "tests/support/log_watch.h"

#include <gtest/gtest.h>

namespace OrvelEngine
{
namespace
{

using enum TimeTools::TimeFormat;

TEST(TimeToolsTest, FormatsEveryStyle)
{
    // Each inner list starts with a different largest unit, and every further entry drops the
    // smallest one left.
    TimeTools::Initialize("{0}:{1:D2}:{2:D2}", "{0:D2}:{1:D2}",
                          {{"{0}d {1}h {2}m {3}s", "{0}d {1}h {2}m", "{0}d {1}h", "{0}d"},
                           {"{0}h {1}m {2}s", "{0}h {1}m", "{0}h"},
                           {"{0}m {1}s", "{0}m"},
                           {"{0}s"}});
    // Four numbers are days, hours, minutes and seconds; three leave out the days. Fixed styles
    // turn days into hours: 2 * 24 + 3 = 51. TextShort keeps two units and rounds step by step:
    // 11:29:30 becomes 11:30 and then 12 hours.
    const std::tuple<TimeTools::TimeFormat, TimeSpan, const char*> cases[] = {
        {DigitsHmsFixed, {2, 3, 0, 0}, "51:00:00"},
        {DigitsHmsAuto, {0, 59, 59}, "59:59"},
        {DigitsHmsAuto, {1, 0, 0}, "1:00:00"},
        {TextAndDigitsHmsFixed, {0, 2, 5}, "0:02:05"},
        {TextAndDigitsHmsAuto, {0, 2, 5}, "02:05"},
        {TextAndDigitsHmsAuto, {1, 23, 59, 45}, "2d"},
        {TextFull, {1, 0, 5}, "1h 0m 5s"},
        {TextFull, {1, 0, 2, 0}, "1d 0h 2m"},
        {TextFull, {}, "0s"},
        {TextShort, {1, 11, 29, 30}, "1d 12h"},
        {TextShort, {1, 0, 20, 0}, "1d"},
        {TextShort, {23, 59, 45}, "1d"},
        {TextShort, {2, 5, 40}, "2h 6m"},
        {TextShort, {0, 59, 45}, "59m 45s"},
    };
    for (const auto& [style, time, text] : cases)
    {
        EXPECT_EQ(TimeTools::TimeToString(time, style), text);
    }
    // Leaves no templates behind for other tests.
    TimeTools::Reset();
}

TEST(TimeToolsTest, ComplainsOnceWithoutTemplates)
{
    TimeTools::Reset();
    Testing::ExpectError("TimeTools class is not initialized!");
    // Without templates the span is written in a plain fixed form, and the error is logged on the
    // first call only.
    EXPECT_EQ(TimeTools::TimeToString({1, 2, 3, 4}, TextFull), "01.02:03:04");
    EXPECT_EQ(TimeTools::TimeToString({}, TextShort), "00.00:00:00");
    EXPECT_EQ(Testing::LogCount("not initialized"), 1);
}

TEST(TimeToolsTest, ReadsAndWritesDurations)
{
    // 90125 = 25 * 3600 + 2 * 60 + 5. Hours run past 24, and are left out when zero.
    EXPECT_EQ(Utils::TimeSecondsToString(90'125), "25:02:05");
    EXPECT_EQ(Utils::TimeSecondsToString(125), "02:05");

    // A year counts as 365 days and a month as 30, so P1Y2W is 365 + 14 = 379. After the P,
    // reading stops at what does not fit: a unit out of order is ignored, and five digits or a
    // number without a unit give zero. Without a capital P there is no result at all.
    const std::pair<const char*, std::optional<TimeSpan>> periods[] = {
        {"P1Y2W", TimeSpan(379, 0, 0, 0)},
        {"P1MT90M5S", TimeSpan(30, 1, 30, 5)},
        {"P1DT", TimeSpan(1, 0, 0, 0)},
        {"P1D2Y", TimeSpan(1, 0, 0, 0)},
        {"P12345D", TimeSpan()},
        {"P7", TimeSpan()},
        {"p1d", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, span] : periods)
    {
        EXPECT_EQ(Utils::TryParseIso8601Duration(text), span) << text;
    }
}

} // namespace
} // namespace OrvelEngine
